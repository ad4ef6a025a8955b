#pragma once

// The source pane's rows on their way through the core and into the output pane. A row
// crosses into code page 1251 when the core reads it; the characters the code page cannot
// hold wait here until the core hands back that row's result, which is decoded with them and
// appended. TransformLines hands back one result per row read, in the order of the rows, so
// the n-th result is row n's; the characters wait keyed by their row, not on that order.

#include <map>
#include <string>

#include "core/transform_lines.h"
#include "main/cp1251_edge.h"
#include "main/rich_edit_lines.h"

class PaneRoundTrip : public slovokrut::LineSource {
 public:
  PaneRoundTrip(const TRichEditLines& source, TRichEditAppend& output)
      : source_(source), output_(output) {}

  std::size_t Count() const override { return source_.Count(); }

  std::string Line(std::size_t index) const override {
    slovokrut::Cp1251Text text = ToCp1251(source_.Strings(index));
    if (!text.outside.empty()) outside_[index] = std::move(text.outside);
    return std::move(text.bytes);
  }

  /// Receives the results, the n-th being row n's.
  slovokrut::LineSink Sink() {
    return [this](std::string_view result) {
      std::u32string outside;
      if (auto it = outside_.find(results_); it != outside_.end()) {
        outside = std::move(it->second);
        outside_.erase(it);
      }
      ++results_;
      output_.Add(FromCp1251(result, outside));
    };
  }

 private:
  const TRichEditLines& source_;
  TRichEditAppend& output_;
  // Rows read whose results have not come back, those that hold characters from outside.
  mutable std::map<std::size_t, std::u32string> outside_;
  std::size_t results_ = 0;
};

#pragma once

// The source pane's lines as the core reads them: each row crosses into code page 1251 when
// its turn comes, and the characters the code page cannot hold wait here for the result of
// that row to be decoded.

#include <string>

#include "core/transform_lines.h"
#include "main/cp1251_edge.h"
#include "main/rich_edit_lines.h"

class PaneLineSource : public slovokrut::LineSource {
 public:
  explicit PaneLineSource(const TRichEditLines& lines) : lines_(lines) {}

  std::size_t Count() const override { return lines_.Count(); }

  std::string Line(std::size_t index) const override {
    slovokrut::Cp1251Text text = ToCp1251(lines_.Strings(index));
    outside_ = std::move(text.outside);
    return std::move(text.bytes);
  }

  /// The result of the line read last, with its characters from outside the code page back.
  QString Decode(std::string_view result) const { return FromCp1251(result, outside_); }

 private:
  const TRichEditLines& lines_;
  mutable std::u32string outside_;
};

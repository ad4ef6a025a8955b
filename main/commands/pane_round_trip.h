#pragma once

// The source pane's rows on their way through the core and into the output pane. A row
// crosses into code page 1251 when the core reads it; the characters the code page cannot
// hold wait here until the core hands back that row's result, which is decoded with them and
// appended. TransformLines hands back each row's result before it reads the next row, so
// only the characters of the row read last wait. The decodings take the pane's paragraphs
// the same way (rich_edit_paragraphs.h).

#include <QStringList>
#include <string>

#include "core/window/transform_lines.h"
#include "main/commands/cp1251_edge.h"
#include "main/controls/rich_edit_append.h"
#include "main/controls/rich_edit_lines.h"

/// Paragraphs read as the rows are: their count and each one's text.
class ParagraphList {
 public:
  explicit ParagraphList(QStringList paragraphs) : paragraphs_(std::move(paragraphs)) {}
  std::size_t Count() const { return static_cast<std::size_t>(paragraphs_.size()); }
  QString Strings(std::size_t index) const { return paragraphs_.at(static_cast<qsizetype>(index)); }

 private:
  QStringList paragraphs_;
};

/// `Source` is RichEditLines or ParagraphList.
template <typename Source>
class PaneRoundTrip : public slovokrut::window::LineSource {
 public:
  PaneRoundTrip(const Source& source, RichEditAppend& output) : source_(source), output_(output) {}

  std::size_t Count() const override { return source_.Count(); }

  std::string Line(std::size_t index) const override {
    slovokrut::Cp1251Text text = ToCp1251(source_.Strings(index));
    outside_ = std::move(text.outside);
    return std::move(text.bytes);
  }

  /// Receives the result of the row read last.
  slovokrut::window::LineSink Sink() {
    return [this](std::string_view result) { output_.Add(FromCp1251(result, outside_)); };
  }

 private:
  const Source& source_;
  RichEditAppend& output_;
  // The characters from outside the code page of the row read last.
  mutable std::u32string outside_;
};

#include "main/commands/output_pane_replacement.h"

#include <algorithm>
#include <string>

#include "core/search/find_replace.h"
#include "core/words/transform_error.h"
#include "main/commands/cp1251_edge.h"

namespace {

void Show(TRichEdit& pane, const slovokrut::ReplaceBuffer<char16_t>& text) {
  const auto [before, after] = text.Text().Pieces(0, text.TextLength());
  QString outcome;
  outcome.reserve(static_cast<qsizetype>(text.TextLength()));
  outcome.append(QStringView(before.data(), static_cast<qsizetype>(before.size())));
  outcome.append(QStringView(after.data(), static_cast<qsizetype>(after.size())));
  pane.Lines().Assign(RichEditLines::Copy{std::move(outcome)});
  pane.SetSelStart(text.SelectionStart());
  pane.SetSelLength(text.SelectionLength());
  if (text.Focused()) pane.setFocus();
}

}  // namespace

void OutputPaneReplacement::CopyRows(const RichEditLines& source) {
  copy_ = pane_.Lines().CopyOf(source);
  if (!copy_.complete) pane_.Lines().Assign(copy_);
}

void OutputPaneReplacement::ReplaceAll(const QString& find, const std::optional<QString>& pasted) {
  const QString inserted = pasted ? PaneText(*pasted) : QString();
  std::optional<std::u16string> paste;
  if (pasted) paste.emplace(Utf16View(inserted));
  slovokrut::ReplaceBuffer<char16_t> text(Utf16View(find), std::move(paste));
  text.Load(Utf16View(copy_.text));
  slovokrut::ReplacePlan plan = slovokrut::PlanFor(Utf16View(find), Utf16View(inserted));
  // The pane lays a paragraph with no place to break it out in time that grows with the
  // square of its length, a second for 64 Ki characters, and a replacement that grows the
  // text for ever grows one such paragraph: it is given up that far past any growth a
  // replacement that ends is wanted for, short of the pane's limit.
  const std::size_t growth = slovokrut::GrowthBound(plan, copy_.text.size(), std::size_t{1} << 16);
  plan.maxLength = std::min(pane_.TextLimit(), growth);
  try {
    slovokrut::ReplaceAll(text, plan);
  } catch (const slovokrut::ReplaceStopped& e) {
    // Every paste changes the length by the same amount, so a text that has grown past the
    // limit would end past it: the pane is left as it was.
    if (e.reason() == slovokrut::ReplaceStopped::Reason::Length && pane_.TextLimit() <= growth) {
      throw ReplacementTooLongError(pane_.TextLimit());
    }
    Show(pane_, text);
    throw;
  }
  Show(pane_, text);
}

TextLimitExceeded ReplacementTooLongError(std::size_t limit) {
  return TextLimitExceeded(
      "Замены не выполнены, поле вывода осталось прежним: с ними текст не поместился бы в поле, "
      "в нём помещается не больше " +
      slovokrut::CharacterCountPhrase(limit));
}

#include "main/commands/guess_rows.h"

#include <QStringList>

#include <algorithm>
#include <vector>

#include "core/guess/guess_verdict.h"
#include "core/guess/streamed_guess.h"
#include "main/commands/cp1251_edge.h"
#include "main/controls/rich_edit_append.h"

namespace {

// The guess of `text` by runs of lines, each undone by its own game and appended; the verdict.
QString GuessText(const slovokrut::Cp1251Text& text, RichEditLines& output) {
  slovokrut::StreamedGuess guess;
  guess.Add(text.bytes);
  const std::vector<slovokrut::LineRun> runs = guess.Finish();
  if (const auto& mistake = guess.Mistake()) return QString::fromStdString(*mistake);
  const bool decided = std::all_of(
      runs.begin(), runs.end(), [](const slovokrut::LineRun& run) { return run.guess.Decided(); });
  const bool noGame = runs.size() == 1 &&
                      std::holds_alternative<slovokrut::NoGame>(runs[0].guess.candidates[0].game);
  if (!runs.empty() && decided && !noGame) {
    RichEditAppend append(output);
    const std::string decoded = slovokrut::UndoRuns(text.bytes, runs);
    for (const QString& row : FromCp1251(decoded, text.outside).split(u'\n')) append.Add(row);
    append.Flush();
  }
  return QString::fromStdString(slovokrut::LinesVerdict(runs));
}

}  // namespace

QString GuessRows(const QStringList& paragraphs, RichEditLines& output) {
  // Characters outside the code page are no letters and no syllable's: the decoded text keeps
  // every one of them, in order.
  return GuessText(ToCp1251(paragraphs.join(u'\n')), output);
}

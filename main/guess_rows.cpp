#include "main/guess_rows.h"

#include <QStringList>

#include "core/guess_game.h"
#include "core/guess_verdict.h"
#include "main/cp1251_edge.h"
#include "main/rich_edit_append.h"

QString GuessRows(const QStringList& paragraphs, RichEditLines& output) {
  // Characters outside the code page are no letters and no syllable's: the decoded text keeps
  // every one of them, in order.
  const slovokrut::Cp1251Text text = ToCp1251(paragraphs.join(u'\n'));
  slovokrut::GameGuess guess = slovokrut::GuessGame(text.bytes);
  if (guess.Decided() && !std::holds_alternative<slovokrut::NoGame>(guess.candidates[0].game)) {
    RichEditAppend append(output);
    for (const QString& row : FromCp1251(guess.decoded, text.outside).split(u'\n')) {
      append.Add(row);
    }
    append.Flush();
  }
  return QString::fromStdString(slovokrut::GuessVerdict(guess));
}

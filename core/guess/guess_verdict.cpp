/*
 * Turns guesses into Russian sentences in UTF-8 and keeps no state between calls. GuessVerdict
 * words a single guess, while LinesVerdict words the runs of a text, handing over to GuessVerdict
 * when there is at most one. Both send an undecided guess through UndecidedVerdict, so the wording
 * stays the same. The caller's GameNamer supplies the names of games, and ButtonOf gives names by
 * button.
 */
#include "core/guess/guess_verdict.h"

#include "core/text/cp1251.h"
#include "core/words/printable.h"
#include "core/words/russian_count.h"

namespace slovokrut {
namespace {

// The undecided verdict names this many candidates at most, and the verdict by lines this
// many runs.
constexpr std::size_t kNamed = 2;
constexpr std::size_t kNamedRuns = 4;

// However a front end names the games, a sentence names the text as it stands in words.
std::string Named(const Game& game, const GameNamer& name) {
  // Together with the NoGame check in GuessVerdict, this means `name` is called only with an
  // insertion or a substitution.
  return std::holds_alternative<NoGame>(game) ? ButtonOf(game) : name(game);
}

// `lines` goes right after "Не угадать", so it is either empty or begins with its own space, as "
// строку 3" does.
std::string UndecidedVerdict(const GameGuess& guess, const GameNamer& name,
                             const std::string& lines) {
  std::string verdict = "Не угадать" + lines + ": текст короткий или неоднозначный. Подходят: ";
  for (std::size_t i = 0; i < guess.candidates.size() && i < kNamed; ++i) {
    if (i > 0) verdict += "; ";
    verdict += Named(guess.candidates[i].game, name);
  }
  // Five candidates give two names and " и ещё 3".
  if (guess.candidates.size() > kNamed) {
    verdict += " и ещё " + std::to_string(guess.candidates.size() - kNamed);
  }
  return verdict;
}

// A run's lines: "3" or "1–2".
std::string LinesWords(const LineRun& run) {
  // Runs count lines from 0, readers from 1: firstLine 2 with lineCount 3 gives "3–5".
  const std::size_t first = run.firstLine + 1;
  if (run.lineCount <= 1) return std::to_string(first);
  return std::to_string(first) + "–" + std::to_string(first + run.lineCount - 1);
}

std::string Syllable(const InsertionGame& game) {
  return ", слог " + Quoted(Cp1251ToUtf8(game.syllable));
}

}  // namespace

std::string ButtonOf(const Game& game) {
  if (std::holds_alternative<NoGame>(game)) return "текст как есть";
  if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
    switch (insertion->mode) {
      case InsertMode::VowelTemplate:
        return "«По-большому»" + Syllable(*insertion);
      case InsertMode::VowelEcho:
        return "«Вставить» с сохранением гласной" + Syllable(*insertion);
      case InsertMode::ConsonantEcho:
        return "«Вставить» с сохранением согласной" + Syllable(*insertion);
    }
  }
  // NoGame and the three insertion modes have returned by now; an insertion mode without a case
  // above would reach std::get and throw.
  switch (std::get<SubstitutionGame>(game).mode) {
    case SubstituteMode::PairSwap:
      return "«Инвертация»";
    case SubstituteMode::AlphabetReverse:
      return "«Алф.Инверт»";
    case SubstituteMode::VowelSwap:
      return "«Инвертация-2»";
    case SubstituteMode::ConsonantSwap:
      return "«Инвертация-3»";
  }
  return {};
}

std::string RunLines(const LineRun& run) {
  return (run.lineCount <= 1 ? "строка " : "строки ") + LinesWords(run);
}

std::string GuessVerdict(const GameGuess& guess, const GameNamer& name) {
  // Must precede the other branches: Decided() wants exactly one candidate, so an empty list would
  // read as undecided.
  if (guess.candidates.empty()) return "Исходный текст пуст: угадывать нечего";
  if (guess.Decided()) {
    const Game& game = guess.candidates.front().game;
    if (std::holds_alternative<NoGame>(game)) {
      return "Текст не зашифрован ни одной из игр: расшифровывать нечего";
    }
    return "Угадано: " + name(game);
  }
  return UndecidedVerdict(guess, name, "");
}

std::string LinesVerdict(const std::vector<LineRun>& runs, const GameNamer& name) {
  if (runs.empty()) return GuessVerdict(GameGuess{}, name);
  // One run of one line or of many: the text is of one game, whose words need no lines.
  if (runs.size() == 1) return GuessVerdict(runs.front().guess, name);
  // The first undecided run makes the whole verdict; decided runs go unmentioned then.
  for (const LineRun& run : runs) {
    if (!run.guess.Decided()) {
      return UndecidedVerdict(run.guess, name,
                              (run.lineCount <= 1 ? " строку " : " строки ") + LinesWords(run));
    }
  }
  std::string verdict = "Угадано по строкам: ";
  for (std::size_t i = 0; i < runs.size() && i < kNamedRuns; ++i) {
    if (i > 0) verdict += "; ";
    // Every run is decided here, so front() is its one candidate.
    verdict += LinesWords(runs[i]) + " — " + Named(runs[i].guess.candidates.front().game, name);
  }
  if (runs.size() > kNamedRuns) {
    // Seven runs leave three unnamed: " и ещё 3 участка".
    const std::size_t more = runs.size() - kNamedRuns;
    verdict += " и ещё " + std::to_string(more) + " " +
               std::string(CountForm(more, "участок", "участка", "участков"));
  }
  return verdict;
}

}  // namespace slovokrut

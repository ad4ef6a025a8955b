/*
 * Words a guess as one UTF-8 Russian sentence. GuessVerdict picks the sentence by whether the
 * guess is empty, decided or still open, and hands the games it names to the caller's namer.
 * ButtonOf maps a game to its caption, adding the syllable for insertions.
 */
#include "core/guess_verdict.h"

#include "core/cp1251.h"
#include "core/printable.h"

namespace slovokrut {
namespace {

// The undecided verdict names this many candidates at most.
constexpr std::size_t kNamed = 2;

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
  // NoGame and insertions must have returned by here, since std::get throws
  // std::bad_variant_access for another alternative.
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
  // Reached only by a mode outside the cases above, which gets an empty name.
  return {};
}

std::string GuessVerdict(const GameGuess& guess, const GameNamer& name) {
  if (guess.candidates.empty()) return "Исходный текст пуст: угадывать нечего";
  // However a front end names the games, a sentence names the text as it stands in words.
  const auto named = [&name](const Game& game) {
    // An undecided guess can hold NoGame among its candidates, so a custom namer need not handle
    // it.
    return std::holds_alternative<NoGame>(game) ? ButtonOf(game) : name(game);
  };
  if (guess.Decided()) {
    const Game& game = guess.candidates.front().game;
    if (std::holds_alternative<NoGame>(game)) {
      return "Текст не зашифрован ни одной из игр: расшифровывать нечего";
    }
    return "Угадано: " + name(game);
  }
  std::string verdict = "Не угадать: текст короткий или неоднозначный. Подходят: ";
  // Names follow the order of the candidates, which is not sorted here.
  for (std::size_t i = 0; i < guess.candidates.size() && i < kNamed; ++i) {
    if (i > 0) verdict += "; ";
    verdict += named(guess.candidates[i].game);
  }
  if (guess.candidates.size() > kNamed) {
    // With five candidates, two are named and the sentence ends in "и ещё 3".
    verdict += " и ещё " + std::to_string(guess.candidates.size() - kNamed);
  }
  return verdict;
}

}  // namespace slovokrut

// GuessGame over any text, or over a text one of the games made from any text first. It must
// end, give one candidate or more, best first, each insertion's syllable one a syllable box
// could hold; and a decided guess must be a decoding of the text it was given: run as its
// game, an insertion's answer makes that text again exactly, a substitution's decoding is the
// text through its inverse table, and a text no game made comes back as it is. GuessLines
// over the same text must cover every line once with its runs, in order, and give each
// decided run's lines that decoding of them, and each undecided run's as they are.
//
// Input: a game byte (0 for none, 1 to 3 an insertion, 4 to 7 a substitution), the syllable
// as a length-prefixed string, a byte that says how much longer the text is than its bytes
// (in sixteens), then the text as a length-prefixed string, repeated to that length.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/guess/guess_game.h"
#include "core/words/transform_error.h"
#include "tests/fuzz/expect.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/game_text.h"

namespace slovokrut::fuzz {
namespace {

using test::Encoded;

Game GameOf(std::uint8_t choice, std::string syllable) {
  switch (choice % 8) {
    case 1:
      return InsertionGame{InsertMode::VowelTemplate, std::move(syllable)};
    case 2:
      return InsertionGame{InsertMode::VowelEcho, std::move(syllable)};
    case 3:
      return InsertionGame{InsertMode::ConsonantEcho, std::move(syllable)};
    case 4:
      return SubstitutionGame{SubstituteMode::PairSwap};
    case 5:
      return SubstitutionGame{SubstituteMode::AlphabetReverse};
    case 6:
      return SubstitutionGame{SubstituteMode::VowelSwap};
    case 7:
      return SubstitutionGame{SubstituteMode::ConsonantSwap};
    default:
      return NoGame{};
  }
}

// What `game` undoes `text` to: a substitution by its inverse table, an insertion line by line
// (empty when it does not decode, which CheckGuess then finds).
std::string DecodedBy(std::string text, const Game& game) {
  if (const auto* substitution = std::get_if<SubstitutionGame>(&game)) {
    SubstituteLetters(text, InverseTable(substitution->mode));
  } else if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
    try {
      text.resize(InsertionDecode(text.data(), text.size(), insertion->syllable, insertion->mode));
    } catch (const TransformError&) {
      return {};
    }
  }
  return text;
}

void CheckGuess(const std::string& text, const GameGuess& guess) {
  Expect(!guess.candidates.empty(), "no candidate at all");
  Expect(std::is_sorted(
             guess.candidates.begin(), guess.candidates.end(),
             [](const GameCandidate& a, const GameCandidate& b) { return a.score > b.score; }),
         "the candidates are not best first");
  for (const GameCandidate& c : guess.candidates) {
    const auto* insertion = std::get_if<InsertionGame>(&c.game);
    if (insertion == nullptr) continue;
    Expect(insertion->mode != InsertMode::VowelEcho, "a vowel echo, which a template names");
    Expect(insertion->syllable.size() <= kLongestGuessedSyllable + 1, "a syllable too long");
    Expect(insertion->syllable.find_first_of(std::string("\n\r\0\x98", 4)) == std::string::npos,
           "a syllable no box could hold");
  }
  if (!guess.Decided()) {
    Expect(guess.decoded.empty(), "an undecided guess decoded the text");
    return;
  }
  const Game& answer = guess.candidates.front().game;
  if (std::holds_alternative<InsertionGame>(answer)) {
    if (Encoded(guess.decoded, answer) != text) {
      Fail("the answer does not make the text again: " + Hex(text) + " from " + Hex(guess.decoded));
    }
  } else if (const auto* substitution = std::get_if<SubstitutionGame>(&answer)) {
    std::string expected = text;
    SubstituteLetters(expected, InverseTable(substitution->mode));
    Expect(guess.decoded == expected, "the decoding is not the inverse table's");
  } else {
    Expect(guess.decoded == text, "a text no game made did not come back as it is");
  }
}

}  // namespace
}  // namespace slovokrut::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slovokrut;
  using namespace slovokrut::fuzz;
  FuzzInput in(data, size);
  const std::uint8_t choice = in.Byte();
  const Game game = GameOf(choice, in.Bytes());
  const std::size_t extra = std::size_t{in.Byte()} * 16;
  const std::string text = Encoded(in.Repeated(extra), game);
  CheckGuess(text, GuessGame(text));

  const TextGuess lines = GuessLines(text);
  Expect(!lines.runs.empty(), "no run at all");
  std::size_t line = 0;
  std::size_t byte = 0;
  std::string decoded;
  for (const LineRun& run : lines.runs) {
    Expect(run.firstLine == line && run.firstByte == byte, "the runs do not follow each other");
    Expect(run.lineCount > 0 || text.empty(), "a run of no line");
    const std::string_view part = std::string_view(text).substr(run.firstByte, run.byteCount);
    Expect(static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n')) ==
                   run.lineCount - (part.empty() || part.back() != '\n' ? 1 : 0) ||
               text.empty(),
           "a run's bytes are not its lines");
    GameGuess guess = run.guess;
    if (guess.Decided()) {
      guess.decoded = DecodedBy(std::string(part), guess.candidates.front().game);
      CheckGuess(std::string(part), guess);
      decoded += guess.decoded;
    } else {
      CheckGuess(std::string(part), guess);
      decoded += part;
    }
    line += run.lineCount;
    byte += run.byteCount;
  }
  Expect(byte == text.size(), "the runs do not cover the text");
  Expect(lines.decoded == decoded, "the text is not its runs decoded");
  return 0;
}

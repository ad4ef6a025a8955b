// How often GuessGame finds the game that made a text: every sentence of a test set is encoded
// with every game, the insertions with syllables of 1 to 4 letters in both cases, and guessed.
// A guess is right when it is decided, decodes the text to the sentence (Э as Е under the pair
// tables) and, run as a game, makes the encoded text again; it is undecided when it says the
// text is too short or too ambiguous, and wrong otherwise. The results are printed by game and
// by the sentence's length in letters, for both letter models, then how long guessing 1 MB
// takes here and, given --cli, in slovokrut-cli.
//
//   bench_guess_accuracy SENTENCES [--cli PATH]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/guess_game.h"
#include "core/letters.h"
#include "core/substitute_letters.h"
#include "tests/support/game_text.h"

namespace slovokrut {
namespace {

// One row of the results. The game is a pattern from which Cases makes the games that are really
// run, and the name is what the tables print.
struct TestGame {
  const char* name;
  Game game;  // for an insertion, the syllable is drawn per case
};

// The order here is the row number everywhere else: Case::row and the first index of the tallies
// both point into this list. It is static, so it is built once and references to its elements stay
// valid.
const std::vector<TestGame>& TestGames() {
  static const std::vector<TestGame> games = {
      {"none", NoGame{}},
      {"template", InsertionGame{InsertMode::VowelTemplate, ""}},
      {"vowel-echo", InsertionGame{InsertMode::VowelEcho, ""}},
      {"consonant-echo", InsertionGame{InsertMode::ConsonantEcho, ""}},
      {"pair-swap", SubstitutionGame{SubstituteMode::PairSwap}},
      {"atbash", SubstitutionGame{SubstituteMode::AlphabetReverse}},
      {"vowel-swap", SubstitutionGame{SubstituteMode::VowelSwap}},
      {"consonant-swap", SubstitutionGame{SubstituteMode::ConsonantSwap}},
  };
  return games;
}

using test::Encoded;

// What decoding gives back at best: the pair tables turn Э into Е for good.
std::string Expected(const std::string& text, const Game& game) {
  // Insertions and plain text are expected back unchanged. For a substitution the expected text is
  // the table's own round trip, so whatever letters a table merges are allowed for without being
  // listed here.
  const auto* substitution = std::get_if<SubstitutionGame>(&game);
  if (substitution == nullptr) return text;
  std::string out = Encoded(text, game);
  SubstituteLetters(out, InverseTable(substitution->mode));
  return out;
}

// kOutcomes is not an outcome but their count, and sizes Tally::counts. A new outcome goes before
// it and has to be added to Tally::Total as well.
enum Outcome { kRight, kUndecided, kWrong, kOutcomes };

// The game found is never compared with the game used. Two games can make the same text of a short
// sentence, so the answer is judged by what it does: it has to give the sentence back and then
// make the encoded text again.
Outcome Judge(const std::string& sentence, const Game& game, LetterModel model) {
  const std::string encoded = Encoded(sentence, game);
  const GameGuess guess = GuessGame(encoded, model);
  // Asked before the first candidate is read, so a guess that declines to choose counts as
  // undecided even if its best candidate would have been the right one.
  if (!guess.Decided()) return kUndecided;
  const Game& answer = guess.candidates.front().game;
  if (guess.decoded != Expected(sentence, game)) return kWrong;
  return Encoded(guess.decoded, answer) == encoded ? kRight : kWrong;
}

// The text is in code page 1251, one byte a character, so counting bytes counts letters. The cast
// matters where char is signed: Russian letters lie above 0x7F and would otherwise arrive as
// negative numbers.
int Letters(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return AlphabetPosition(static_cast<unsigned char>(c)) != 0;
  }));
}

// The count, the names and the limits in BucketOf have to change together. Report also relies on
// buckets 3 and up being the sentences of 40 letters or more.
constexpr int kBuckets = 5;
const char* const kBucketNames[kBuckets] = {"1-9", "10-19", "20-39", "40-79", "80+"};

// Each limit belongs to the bucket above it: 39 letters give 2 and 40 give 3. A sentence without
// letters goes into bucket 0.
int BucketOf(int letters) {
  if (letters < 10) return 0;
  if (letters < 20) return 1;
  if (letters < 40) return 2;
  if (letters < 80) return 3;
  return 4;
}

// Counts start at zero, so a fresh Tally can serve as a running sum, as the totals in Report do.
struct Tally {
  long counts[kOutcomes] = {};
  long Total() const { return counts[kRight] + counts[kUndecided] + counts[kWrong]; }
  void Add(const Tally& other) {
    for (int o = 0; o < kOutcomes; ++o) counts[o] += other.counts[o];
  }
};

// An empty bucket gives a dash instead of a division by zero. Otherwise one decimal is kept: 1 of
// 8 is "12.5 %".
std::string Percent(long part, long whole) {
  if (whole == 0) return "–";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", 100.0 * static_cast<double>(part) / whole);
  return text;
}

// A syllable of `length` random letters, small and capital.
std::pair<std::string, std::string> Syllables(std::mt19937& random, int length) {
  std::string small;
  std::string capital;
  for (int i = 0; i < length; ++i) {
    // Positions start at 1, since 0 stands for "no letter". One draw feeds both strings, so the
    // two syllables differ in case alone and their results can be compared.
    const int position = 1 + static_cast<int>(random() % kAlphabetSize);
    small += static_cast<char>(LetterAt(position, LetterCase::Lower));
    capital += static_cast<char>(LetterAt(position, LetterCase::Upper));
  }
  return {small, capital};
}

// Every case of the test set, with its game's row.
struct Case {
  // Index into the sentences given to Report, as row is into TestGames().
  std::size_t sentence;
  std::size_t row;
  Game game;
};

// The fixed seed gives both letter models the same cases, and so does a later run on the same
// sentences. Each sentence makes 29 cases: one for each of the 5 games without a syllable, and 8
// for each of the 3 insertions (4 lengths in 2 cases). Insertions therefore weigh more in the
// totals over every game.
std::vector<Case> Cases(std::size_t sentences) {
  std::mt19937 random(1251);
  std::vector<Case> cases;
  for (std::size_t s = 0; s < sentences; ++s) {
    for (std::size_t row = 0; row < TestGames().size(); ++row) {
      const Game& game = TestGames()[row].game;
      const auto* insertion = std::get_if<InsertionGame>(&game);
      if (insertion == nullptr) {
        cases.push_back({s, row, game});
        continue;
      }
      for (int length = 1; length <= 4; ++length) {
        const auto [small, capital] = Syllables(random, length);
        cases.push_back({s, row, InsertionGame{insertion->mode, small}});
        cases.push_back({s, row, InsertionGame{insertion->mode, capital}});
      }
    }
  }
  return cases;
}

// With `full`, up to 20 of the wrong guesses are listed under the table; the counts include them
// all either way.
void Report(const std::vector<std::string>& sentences, LetterModel model, bool full) {
  std::vector<std::vector<Tally>> tallies(TestGames().size(), std::vector<Tally>(kBuckets));
  std::vector<std::string> wrong;
  for (const Case& c : Cases(sentences.size())) {
    const std::string& sentence = sentences[c.sentence];
    const Outcome outcome = Judge(sentence, c.game, model);
    // The bucket comes from the original sentence, not the encoded one, which insertions lengthen.
    // A sentence thus stands in the same column for every game.
    tallies[c.row][BucketOf(Letters(sentence))].counts[outcome]++;
    if (outcome == kWrong && full && wrong.size() < 20) {
      wrong.push_back(std::string(TestGames()[c.row].name) + ": " + Cp1251ToUtf8(sentence));
    }
  }

  std::cout << "\n### " << (model == LetterModel::LetterPairs ? "Letter pairs" : "Letters alone")
            << ": right (undecided, wrong), by game and by letters in the sentence\n\n";
  std::cout << "| game |";
  for (const char* name : kBucketNames) std::cout << ' ' << name << " |";
  std::cout << " 40+ | all |\n|---|";
  for (int b = 0; b < kBuckets + 2; ++b) std::cout << "---:|";
  std::cout << '\n';
  // The buckets, then "40+" and "all". Counts are added up rather than percentages averaged, so
  // every case weighs the same in the bottom row.
  std::vector<Tally> columns(kBuckets + 2);
  const auto cell = [](const Tally& t) {
    return Percent(t.counts[kRight], t.Total()) + " (" + Percent(t.counts[kUndecided], t.Total()) +
           ", " + Percent(t.counts[kWrong], t.Total()) + ")";
  };
  for (std::size_t row = 0; row < TestGames().size(); ++row) {
    std::cout << "| " << TestGames()[row].name << " |";
    Tally long40;
    Tally all;
    for (int b = 0; b < kBuckets; ++b) {
      const Tally& t = tallies[row][b];
      std::cout << ' ' << cell(t) << " |";
      columns[b].Add(t);
      // Buckets 3 and 4 start at 40 and 80 letters; a case in them is counted in its own column,
      // in "40+" and in "all".
      if (b >= 3) long40.Add(t);
      all.Add(t);
    }
    columns[kBuckets].Add(long40);
    columns[kBuckets + 1].Add(all);
    std::cout << ' ' << cell(long40) << " | " << cell(all) << " |\n";
  }
  std::cout << "| every game |";
  for (const Tally& t : columns) std::cout << ' ' << cell(t) << " |";
  std::cout << "\n| cases |";
  for (const Tally& t : columns) std::cout << ' ' << t.Total() << " |";
  std::cout << '\n';
  for (const std::string& w : wrong) std::cout << "wrong: " << w << '\n';
}

std::string Utf8OfFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << '\n';
    std::exit(2);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sentences again and again, as lines, until the game has made `bytes` of UTF-8 of them.
std::string Megabyte(const std::vector<std::string>& sentences, const Game& game,
                     std::size_t bytes) {
  // The text returned is the code page 1251 one, which GuessGame takes; the UTF-8 copy only
  // measures the size. A Russian letter is one byte in the first and two in the second, so the
  // result is well below `bytes` long.
  std::string plain;
  std::string utf8;
  for (std::size_t i = 0; utf8.size() < bytes; ++i) {
    const std::string line = Encoded(sentences[i % sentences.size()], game) + "\n";
    plain += line;
    utf8 += Cp1251ToUtf8(line);
  }
  return plain;
}

double Seconds(const std::chrono::steady_clock::duration& d) {
  return std::chrono::duration<double>(d).count();
}

void Timing(const std::vector<std::string>& sentences, const char* cli) {
  constexpr std::size_t kBytes = std::size_t{1} << 20;
  std::cout << "\n### Guessing 1 MiB of UTF-8 (best of 3)\n\n| game | GuessGame | "
            << (cli != nullptr ? "`slovokrut-cli guess` |" : "") << "\n|---|---:|"
            << (cli != nullptr ? "---:|" : "") << '\n';
  // The syllables are written as code page 1251 bytes, the form a Game holds, while the names
  // beside them are UTF-8 for printing.
  const std::vector<std::pair<const char*, Game>> games = {
      {"none", NoGame{}},
      {"template гу", InsertionGame{InsertMode::VowelTemplate, "\xE3\xF3"}},
      {"consonant-echo у", InsertionGame{InsertMode::ConsonantEcho, "\xF3"}},
      {"atbash", SubstitutionGame{SubstituteMode::AlphabetReverse}},
  };
  for (const auto& [name, game] : games) {
    const std::string text = Megabyte(sentences, game, kBytes);
    // Larger than any real run, so the first time replaces it. The best run is kept because other
    // work on the machine can only make a run slower.
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const GameGuess guess = GuessGame(text);
      best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
      if (!guess.Decided()) std::cout << "(undecided!) ";
    }
    std::cout << "| " << name << " | " << best << " s |";
    if (cli != nullptr) {
      const std::string path = "/tmp/bench_guess_input.txt";
      // The temporary stream is destroyed at the end of this statement, which flushes and closes
      // the file before the command opens it.
      std::ofstream(path, std::ios::binary) << Cp1251ToUtf8(text);
      const std::string command = std::string(cli) + " guess " + path + " > /dev/null";
      // These times also cover starting the shell and the process, reading the file and converting
      // it both ways, so they are not comparable with GuessGame's alone.
      double cliBest = 1e9;
      for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // An undecided guess ends up here too, since the command then exits with 1.
        if (std::system(command.c_str()) != 0) std::cout << "(failed!) ";
        cliBest = std::min(cliBest, Seconds(std::chrono::steady_clock::now() - start));
      }
      std::remove(path.c_str());
      std::cout << ' ' << cliBest << " s |";
    }
    std::cout << '\n';
  }
}

}  // namespace
}  // namespace slovokrut

int main(int argc, char** argv) {
  using namespace slovokrut;
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--cli")) {
    std::cerr << "usage: bench_guess_accuracy SENTENCES [--cli PATH]\n";
    return 2;
  }
  std::vector<std::string> sentences;
  std::istringstream lines(Utf8OfFile(argv[1]));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    Cp1251Text text;
    Utf8ToCp1251(line, text);
    sentences.push_back(text.bytes);
  }
  // Counts sentences, before each is multiplied into its cases, so these numbers are smaller than
  // the "cases" row of the tables.
  std::vector<long> perBucket(kBuckets);
  for (const std::string& s : sentences) perBucket[BucketOf(Letters(s))]++;
  std::cout << sentences.size() << " sentences; by letters:";
  for (int b = 0; b < kBuckets; ++b) std::cout << ' ' << kBucketNames[b] << ": " << perBucket[b];
  std::cout << '\n';
  Report(sentences, LetterModel::LetterPairs, true);
  Report(sentences, LetterModel::Letters, false);
  Timing(sentences, argc == 4 ? argv[3] : nullptr);
  return 0;
}

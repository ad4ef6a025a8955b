// How often the guesser finds the game that made a text, on Russian prose it never saw and on
// the prose its model was counted from, side by side.
//
// Each prose file has a paragraph a line (scripts/russian_prose makes them). From each, pieces
// of about 5, 10, 20, 40, 80 and 200 Russian letters are cut at word breaks, 300 of each, and
// 300 whole paragraphs; every piece is taken plain and through every game, the insertions with
// a syllable of 1 to 4 random letters (Ё among them) in small letters or capitals. Three more
// rows take each piece through one of the games in turn: in capitals, cut from paragraphs in
// which Latin letters are at least a third of the letters, and as two lines of which one is
// plain and the other a game's. Every text is guessed line by line (GuessLines). A line is
// right when its run is decided and decodes it (Э as Е under the pair tables), and, played
// again, makes it; undecided when its run is undecided and it is left as it was; wrong
// otherwise. A case is wrong when one of its lines is, undecided when one is, right otherwise.
//
//   bench_guess_accuracy [--cli PATH] [--margins] HELD_OUT... OWN
//
// --margins guesses at no margin and prints, for every case of one run, how far its answer was
// ahead and whether it was right: what kGuessMargin is measured from, on prose of its own. --cli
// PATH times `slovokrut-cli guess` too.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/games/substitute_letters.h"
#include "core/guess/guess_game.h"
#include "core/text/cp1251.h"
#include "core/text/letters.h"
#include "tests/support/game_text.h"

namespace slovokrut {
namespace {

using test::Encoded;

const std::vector<std::pair<const char*, Game>>& Games() {
  static const std::vector<std::pair<const char*, Game>> games = {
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

// The rows past the games': each case takes one game in turn.
enum Extra { kCapitals, kLatin, kMixed, kExtras };
const char* const kExtraNames[kExtras] = {"capitals, every game", "Latin-heavy, every game",
                                          "a plain line and a game's"};

constexpr int kLengths[] = {5, 10, 20, 40, 80, 200};
constexpr int kColumns = 7;  // the lengths and whole paragraphs
const char* const kColumnNames[kColumns] = {"5", "10", "20", "40", "80", "200", "paragraph"};
constexpr int kPerCell = 300;

// kOutcomes is not an outcome but their count, and sizes Tally::counts. A new outcome goes before
// it and has to be added to Tally::Total as well.
enum Outcome { kRight, kUndecided, kWrong, kOutcomes };

int RussianLetters(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return AlphabetPosition(static_cast<unsigned char>(c)) != 0;
  }));
}

int LatinLetters(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }));
}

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

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.emplace_back(text.substr(start, end - start));
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

struct Judged {
  Outcome outcome;
  double lead;  // how far the answer was ahead, for --margins
};

// `lines` (code page 1251), each made by its game, joined by line breaks and guessed.
Judged Judge(const std::vector<std::pair<std::string, Game>>& lines, double margin) {
  std::string text;
  std::vector<std::string> encoded;
  for (const auto& [line, game] : lines) {
    if (!text.empty() || !encoded.empty()) text += '\n';
    encoded.push_back(Encoded(line, game));
    text += encoded.back();
  }
  const TextGuess guess = GuessLines(text, margin);
  const std::vector<std::string> decoded = Lines(guess.decoded);
  Outcome outcome = kRight;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto run = std::find_if(guess.runs.begin(), guess.runs.end(), [i](const LineRun& r) {
      return i >= r.firstLine && i < r.firstLine + r.lineCount;
    });
    const bool decided = run != guess.runs.end() && run->guess.Decided();
    const std::string& out = i < decoded.size() ? decoded[i] : std::string();
    Outcome line = kWrong;
    if (decided && out == Expected(lines[i].first, lines[i].second) &&
        Encoded(out, run->guess.candidates.front().game) == encoded[i]) {
      line = kRight;
    } else if (!decided && out == encoded[i]) {
      line = kUndecided;
    }
    outcome = std::max(outcome, line);
  }
  return {outcome, guess.runs.size() == 1 ? guess.runs.front().guess.lead : 0};
}

// A piece of `paragraph` of about `letters` Russian letters, from a word's start to a word's
// end, or the whole paragraph for 0.
std::string Piece(const std::string& paragraph, int letters, std::mt19937& random) {
  if (letters == 0) return paragraph;
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 1; i < paragraph.size(); ++i) {
    if (paragraph[i - 1] == ' ') starts.push_back(i);
  }
  const std::size_t start = starts[random() % starts.size()];
  std::size_t end = start;
  while (end < paragraph.size() && RussianLetters(paragraph.substr(start, end - start)) < letters) {
    end = paragraph.find(' ', end + 1);
    if (end == std::string::npos) end = paragraph.size();
  }
  return paragraph.substr(start, end - start);
}

// A syllable of 1 to 4 random letters, in small letters or capitals; every fourth has Ё.
std::string Syllable(std::mt19937& random, int n) {
  const int length = 1 + static_cast<int>(random() % 4);
  const LetterCase letterCase = random() % 2 == 0 ? LetterCase::Lower : LetterCase::Upper;
  std::string syllable;
  for (int i = 0; i < length; ++i) {
    const int position = 1 + static_cast<int>(random() % kAlphabetSize);
    syllable += static_cast<char>(LetterAt(position, letterCase));
  }
  if (n % 4 == 0) syllable[random() % syllable.size()] = static_cast<char>(LetterAt(7, letterCase));
  return syllable;
}

Game WithSyllable(const Game& game, std::mt19937& random, int n) {
  if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
    return InsertionGame{insertion->mode, Syllable(random, n)};
  }
  return game;
}

std::string Capitals(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (AlphabetPosition(byte) != 0) {
      c = static_cast<char>(InCase(byte, LetterCase::Upper));
    } else if (byte >= 'a' && byte <= 'z') {
      c = static_cast<char>(byte - 'a' + 'A');
    }
  }
  return text;
}

struct Tally {
  long counts[kOutcomes] = {};
  long Total() const { return counts[kRight] + counts[kUndecided] + counts[kWrong]; }
};

std::string Cell(const Tally& t) {
  if (t.Total() == 0) return "–";
  char text[48];
  std::snprintf(text, sizeof text, "%.1f (%ld, %ld)",
                100.0 * static_cast<double>(t.counts[kRight]) / static_cast<double>(t.Total()),
                t.counts[kUndecided], t.counts[kWrong]);
  return text;
}

struct Table {
  std::vector<std::vector<Tally>> rows;  // the games', then the extras'
  std::vector<Tally> everyGame;          // the games' rows together
  std::vector<std::string> wrong;        // a few wrong cases, to look at
};

Table Measure(const std::vector<std::string>& paragraphs, bool margins, const char* name) {
  const double margin = margins ? 0 : kGuessMargin;
  const std::size_t games = Games().size();
  Table table;
  table.rows.assign(games + kExtras, std::vector<Tally>(kColumns));
  table.everyGame.assign(kColumns, Tally{});
  std::mt19937 random(1251);
  std::vector<const std::string*> russian;
  std::vector<const std::string*> latin;
  for (const std::string& p : paragraphs) {
    const int r = RussianLetters(p);
    const int l = LatinLetters(p);
    if (l * 10 <= r) russian.push_back(&p);
    if (l * 2 >= r && r >= 5) latin.push_back(&p);
  }
  const auto note = [&](std::size_t row, int column, const Judged& j, const std::string& text) {
    table.rows[row][column].counts[j.outcome]++;
    if (row < games) table.everyGame[column].counts[j.outcome]++;
    if (j.outcome == kWrong && table.wrong.size() < 12) {
      table.wrong.push_back(
          std::string(row < games ? Games()[row].first : kExtraNames[row - games]) + ": " +
          Cp1251ToUtf8(text));
    }
    if (margins && std::isfinite(j.lead)) {
      std::cout << "lead " << name << ' ' << kColumnNames[column] << ' ' << j.lead << ' '
                << (j.outcome == kRight ? "right" : "wrong " + Cp1251ToUtf8(text)) << '\n';
    }
  };
  for (int column = 0; column < kColumns; ++column) {
    const int letters = column < 6 ? kLengths[column] : 0;
    const auto fits = [letters](const std::string* p) {
      return letters == 0 ? RussianLetters(*p) >= 100 : RussianLetters(*p) >= letters;
    };
    std::vector<const std::string*> long_russian;
    std::vector<const std::string*> long_latin;
    std::copy_if(russian.begin(), russian.end(), std::back_inserter(long_russian), fits);
    std::copy_if(latin.begin(), latin.end(), std::back_inserter(long_latin), fits);
    if (long_russian.empty()) continue;
    const auto pick = [&](const std::vector<const std::string*>& from) {
      for (;;) {
        std::string piece = Piece(*from[random() % from.size()], letters, random);
        if (RussianLetters(piece) >= letters) return piece;
      }
    };
    for (int n = 0; n < kPerCell; ++n) {
      const std::string piece = pick(long_russian);
      for (std::size_t row = 0; row < games; ++row) {
        const Game game = WithSyllable(Games()[row].second, random, n);
        note(row, column, Judge({{piece, game}}, margin), piece);
      }
      const Game turn = WithSyllable(Games()[n % games].second, random, n);
      const std::string capitals = Capitals(piece);
      note(games + kCapitals, column, Judge({{capitals, turn}}, margin), capitals);
      if (!long_latin.empty()) {
        const std::string mixed = pick(long_latin);
        note(games + kLatin, column, Judge({{mixed, turn}}, margin), mixed);
      }
      const Game other = WithSyllable(Games()[1 + n % (games - 1)].second, random, n);
      const std::string second = pick(long_russian);
      std::vector<std::pair<std::string, Game>> two = {{piece, NoGame{}}, {second, other}};
      if (n % 2 == 1) std::swap(two[0], two[1]);
      note(games + kMixed, column, Judge(two, margin), piece + " / " + second);
    }
  }
  return table;
}

void Print(const Table& table, const char* title) {
  std::cout << "\n### " << title
            << ": % right (undecided, wrong of 300), by game and letters\n\n| game |";
  for (const char* c : kColumnNames) std::cout << ' ' << c << " |";
  std::cout << "\n|---|";
  for (int c = 0; c < kColumns; ++c) std::cout << "---:|";
  std::cout << '\n';
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::size_t games = Games().size();
    std::cout << "| " << (row < games ? Games()[row].first : kExtraNames[row - games]) << " |";
    for (const Tally& t : table.rows[row]) std::cout << ' ' << Cell(t) << " |";
    std::cout << '\n';
  }
  std::cout << "| every game (of 2,400) |";
  for (const Tally& t : table.everyGame) std::cout << ' ' << Cell(t) << " |";
  std::cout << '\n';
  for (const std::string& w : table.wrong) std::cout << "wrong: " << w << '\n';
}

std::vector<std::string> Paragraphs(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << '\n';
    std::exit(2);
  }
  std::vector<std::string> paragraphs;
  for (std::string line; std::getline(in, line);) {
    Cp1251Text text;
    Utf8ToCp1251(line, text);
    if (!text.bytes.empty()) paragraphs.push_back(std::move(text.bytes));
  }
  if (paragraphs.empty()) {
    std::cerr << "no paragraph in " << path << '\n';
    std::exit(2);
  }
  return paragraphs;
}

// The paragraphs again and again, as lines, until the game has made `bytes` of them.
std::string Sized(const std::vector<std::string>& paragraphs, const Game& game, std::size_t bytes) {
  std::string text;
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    text += Encoded(paragraphs[i % paragraphs.size()], game) + "\n";
  }
  return text;
}

double Seconds(const std::chrono::steady_clock::duration& d) {
  return std::chrono::duration<double>(d).count();
}

void Timing(const std::vector<std::string>& paragraphs, const char* cli) {
  constexpr std::size_t kBytes = std::size_t{1} << 20;
  std::cout << "\n### Guessing 1 MiB (best of 3)\n\n| game | GuessLines |"
            << (cli != nullptr ? " `slovokrut-cli guess` |" : "") << "\n|---|---:|"
            << (cli != nullptr ? "---:|" : "") << '\n';
  const std::vector<std::pair<const char*, Game>> games = {
      {"none", NoGame{}},
      {"template гу", InsertionGame{InsertMode::VowelTemplate, "\xE3\xF3"}},
      {"consonant-echo у", InsertionGame{InsertMode::ConsonantEcho, "\xF3"}},
      {"atbash", SubstitutionGame{SubstituteMode::AlphabetReverse}},
  };
  for (const auto& [name, game] : games) {
    const std::string text = Sized(paragraphs, game, kBytes);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const TextGuess guess = GuessLines(text);
      best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
      if (!guess.Decided()) std::cout << "(undecided!) ";
    }
    std::cout << "| " << name << " | " << best << " s |";
    if (cli != nullptr) {
      const std::string path = "/tmp/bench_guess_input.txt";
      std::ofstream(path, std::ios::binary) << Cp1251ToUtf8(text);
      const std::string command = std::string(cli) + " guess " + path + " > /dev/null";
      double cliBest = 1e9;
      for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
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
  const char* cli = nullptr;
  bool margins = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--cli" && i + 1 < argc) {
      cli = argv[++i];
    } else if (arg == "--margins") {
      margins = true;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.size() < 2) {
    std::cerr << "usage: bench_guess_accuracy [--cli PATH] [--margins] HELD_OUT... OWN\n";
    return 2;
  }
  std::vector<std::vector<std::string>> sets;
  std::vector<Table> tables;
  std::vector<std::string> titles;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const bool own = f + 1 == files.size();
    titles.push_back(std::string(own ? "The model's own prose" : "Held-out prose") + " (" +
                     files[f] + ")");
    sets.push_back(Paragraphs(files[f]));
    const auto start = std::chrono::steady_clock::now();
    tables.push_back(Measure(sets.back(), margins, own ? "own" : "held-out"));
    std::cout << sets.back().size() << " paragraphs in " << files[f] << ", "
              << Seconds(std::chrono::steady_clock::now() - start) << " s\n";
  }
  for (std::size_t f = 0; f < files.size(); ++f) Print(tables[f], titles[f].c_str());
  std::cout << "\n### Every game, side by side\n\n| prose |";
  for (const char* c : kColumnNames) std::cout << ' ' << c << " |";
  std::cout << "\n|---|";
  for (int c = 0; c < kColumns; ++c) std::cout << "---:|";
  std::cout << '\n';
  for (std::size_t f = 0; f < files.size(); ++f) {
    std::cout << "| " << files[f] << " |";
    for (const Tally& t : tables[f].everyGame) std::cout << ' ' << Cell(t) << " |";
    std::cout << '\n';
  }
  Timing(sets.front(), cli);
  return 0;
}

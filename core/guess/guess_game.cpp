#include "core/guess/guess_game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "core/games/syllable_bytes.h"
#include "core/guess/russian_text_model.h"
#include "core/text/cp1251.h"
#include "core/text/letters.h"

namespace slovokrut {
namespace {

constexpr double kImpossible = -std::numeric_limits<double>::infinity();

// A text is no game's as often as it is some game's, and each of the six games a text can
// show (VowelEcho shows as VowelTemplate) is as likely as another.
const double kNoGamePrior = std::log(0.5);
const double kGamePrior = std::log(0.5 / 6);

// A syllable holding a word break and more letters than a syllable has (three) is words. It
// stays a rival, as a text may have been made with it, but it is never the answer, and each
// break costs as much as five words of prose:
// a text that says one phrase over and over shows, after one letter of each phrase, the rest
// of it up to that letter again, and that "syllable" would pass every copy of the phrase off
// as inserted. Its gain grows with the copies, so no cost outweighs it for every text; what
// it wins is an undecided guess, never a wrong one.
bool BreaksWords(char c) { return c == ' ' || c == '\t'; }
constexpr double kWordBreak = -100;

bool IsWords(std::string_view syllable) {
  constexpr std::ptrdiff_t kLettersOfAShortSyllable = 3;
  return std::any_of(syllable.begin(), syllable.end(), BreaksWords) &&
         std::count_if(syllable.begin(), syllable.end(), [](char c) {
           return AlphabetPosition(static_cast<unsigned char>(c)) != 0;
         }) > kLettersOfAShortSyllable;
}

// How likely a syllable is, by the bytes of it that reach the text: most have one to three
// letters; each byte more past four makes it ten times rarer; a letter (of either case) is
// far likelier than anything else, but a syllable of words is no syllable: each Russian letter
// past the sixth costs as much as a word of prose would. Otherwise a phrase that a text
// repeats after one letter of each of its lines (a table's column, a list's refrain) would
// pass for the syllable, and the words for inserted; a word break costs more (above).
double SyllableLogPrior(std::string_view between) {
  static const double kLength[] = {std::log(0.1), std::log(0.3), std::log(0.3), std::log(0.15),
                                   std::log(0.1)};
  static const double kTenth = std::log(0.1);
  static const double kLonger = std::log(0.05) + std::log(0.9);
  static const double kLetter = std::log(0.95 / (2 * kAlphabetSize));
  static const double kOther = std::log(0.05 / (256 - 2 * kAlphabetSize - 2));
  constexpr std::size_t kLettersOfASyllable = 6;
  constexpr double kLetterOfAWord = -20;
  const std::size_t length = between.size();
  double p = length < std::size(kLength) ? kLength[length]
                                         : kLonger + static_cast<double>(length - 5) * kTenth;
  std::size_t letters = 0;
  for (const char c : between) {
    const bool letter = AlphabetPosition(static_cast<unsigned char>(c)) != 0;
    p += letter ? kLetter : kOther;
    letters += letter;
  }
  if (letters > kLettersOfASyllable) {
    p += static_cast<double>(letters - kLettersOfASyllable) * kLetterOfAWord;
  }
  if (IsWords(between)) {
    p += static_cast<double>(std::count_if(between.begin(), between.end(), BreaksWords)) *
         kWordBreak;
  }
  return p;
}

// The letter that stands for the vowel at the end of a VowelTemplate syllable: у, in the case
// of the syllable's last letter.
char TemplateVowel(std::string_view between) {
  for (auto c = between.rbegin(); c != between.rend(); ++c) {
    if (const auto letterCase = CaseOf(static_cast<unsigned char>(*c))) {
      return *letterCase == LetterCase::Upper ? '\xD3' : '\xF3';
    }
  }
  return '\xF3';
}

// A candidate with its decoding: a letter table over the text, or, for an insertion, the
// decoded text itself.
struct Candidate {
  Game game;
  double score = 0;
  const SubstitutionTable* table = nullptr;
  std::string decoded;
  bool words = false;  // an insertion whose syllable holds a word break: never the answer
};

// `text` undone by the insertion, or nothing when the insertion did not make it; a wrong
// candidate almost always fails within the first few letters.
std::optional<std::string> Undone(std::string_view text, const std::string& syllable,
                                  InsertMode mode) {
  if (InsertionMismatch(text, syllable, mode) != std::string_view::npos) return std::nullopt;
  std::string decoded(text);
  decoded.resize(InsertionDecode(decoded.data(), decoded.size(), syllable, mode));
  return decoded;
}

// The bytes after the first letter `mode` matches in `text` up to each copy of it, shortest
// first, as long as they could be a syllable: a syllable is one line.
template <typename Take>
void ForEachSyllable(std::string_view text, InsertMode mode, const Take& take) {
  const auto matched = [mode](char c) { return IsMatched(static_cast<unsigned char>(c), mode); };
  const auto first =
      static_cast<std::size_t>(std::find_if(text.begin(), text.end(), matched) - text.begin());
  if (first == text.size()) return;
  const char letter = text[first];
  const std::size_t end = std::min(text.size(), first + 2 + kLongestGuessedSyllable);
  for (std::size_t j = first + 1; j < end; ++j) {
    const char c = text[j];
    if (c == letter) {
      const std::string_view between = text.substr(first + 1, j - first - 1);
      std::string syllable(between);
      if (mode == InsertMode::VowelTemplate) syllable += TemplateVowel(between);
      if (take(between, std::move(syllable))) return;
    }
    if (!SyllableMayHold(c)) break;
  }
}

// The insertion in `mode` that makes `text` with the shortest syllable. A longer one that
// makes it too is no rival: only a text that repeats itself after every such letter has one,
// and there the long syllable would pass the repeated words off as inserted.
void AddShortestInsertion(std::string_view text, InsertMode mode,
                          std::vector<Candidate>& candidates) {
  ForEachSyllable(text, mode, [&](std::string_view between, std::string syllable) {
    std::optional<std::string> decoded = Undone(text, syllable, mode);
    if (!decoded) return false;
    const double score = RussianLogLikelihood(*decoded) + kGamePrior + SyllableLogPrior(between);
    const bool words = IsWords(between);
    candidates.push_back(
        {InsertionGame{mode, std::move(syllable)}, score, nullptr, std::move(*decoded), words});
    return true;
  });
}

// Whether two candidates undo `text` to the same text. An insertion always takes bytes out,
// so it never gives what a letter table gives.
bool SameDecoding(const Candidate& a, const Candidate& b, const std::array<bool, 256>& present) {
  if (a.table != nullptr && b.table != nullptr) {
    for (int byte = 0; byte < 256; ++byte) {
      if (present[byte] && (*a.table)[byte] != (*b.table)[byte]) return false;
    }
    return true;
  }
  if (a.table == nullptr && b.table == nullptr) return a.decoded == b.decoded;
  return false;
}

constexpr SubstituteMode kSubstitutions[] = {
    SubstituteMode::PairSwap, SubstituteMode::AlphabetReverse, SubstituteMode::VowelSwap,
    SubstituteMode::ConsonantSwap};

// log(e^a + e^b)
double LogSum(double a, double b) {
  if (a == kImpossible) return b;
  const double high = std::max(a, b);
  return high + std::log1p(std::exp(std::min(a, b) - high));
}

}  // namespace

GameGuess GuessGame(std::string_view text, double margin) {
  std::vector<Candidate> candidates;
  candidates.push_back({NoGame{}, RussianLogLikelihood(text) + kNoGamePrior, &IdentityTable(), {}});
  for (const SubstituteMode mode : kSubstitutions) {
    const SubstitutionTable& table = InverseTable(mode);
    candidates.push_back(
        {SubstitutionGame{mode}, RussianLogLikelihood(text, table) + kGamePrior, &table, {}});
  }
  AddShortestInsertion(text, InsertMode::VowelTemplate, candidates);
  AddShortestInsertion(text, InsertMode::ConsonantEcho, candidates);

  // Best first; of the candidates that give one text, the first (the likelier game) stands for
  // them all, and so NoGame for every table that changes none of the text's letters.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  std::array<bool, 256> present{};
  for (const char c : text) present[static_cast<unsigned char>(c)] = true;
  std::vector<Candidate*> distinct;
  for (Candidate& c : candidates) {
    const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const Candidate* kept) {
      return SameDecoding(*kept, c, present);
    });
    if (!seen) distinct.push_back(&c);
  }
  // The odds of the best against all the others together.
  double others = kImpossible;
  for (std::size_t i = 1; i < distinct.size(); ++i) others = LogSum(others, distinct[i]->score);
  const double best = distinct.front()->score;

  GameGuess guess;
  guess.lead = best - others;
  if (guess.lead >= margin && !distinct.front()->words) {
    Candidate& answer = *distinct.front();
    guess.candidates.push_back({answer.game, answer.score});
    if (answer.table != nullptr) {
      guess.decoded.assign(text);
      SubstituteLetters(guess.decoded, *answer.table);
    } else {
      guess.decoded = std::move(answer.decoded);
    }
    return guess;
  }
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    if (i >= 2 && distinct[i]->score < best - margin) break;
    guess.candidates.push_back({distinct[i]->game, distinct[i]->score});
  }
  return guess;
}

namespace {

// A game that a line may be of, with what choosing it costs.
struct LineGame {
  Game game;
  double prior = 0;
  const SubstitutionTable* table = nullptr;  // or an insertion:
  InsertMode mode{};
  std::string syllable;
  bool words = false;  // as Candidate's
};

// How likely a line is to be of another game than the line before: once in a hundred lines,
// and in a longer text once in the whole of it, as a text of several games has few of them.
double SwitchProbability(std::size_t lines) {
  return std::min(0.01, 1.0 / static_cast<double>(lines));
}

// Of each insertion mode, the syllables the most lines say, at most this many.
constexpr std::size_t kSyllablesTried = 4;

struct Line {
  std::size_t begin;
  std::size_t end;  // past its "\n", if it has one
};

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t newline = text.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    lines.push_back({begin, end});
    begin = end;
  }
  if (lines.empty()) lines.push_back({0, 0});
  return lines;
}

// The games the lines of `text` may be of: the text as it stands, the tables, and the
// insertions with the syllables the lines themselves suggest, those most lines take first.
std::vector<LineGame> GamesOfLines(std::string_view text, const std::vector<Line>& lines) {
  std::vector<LineGame> games = {{NoGame{}, kNoGamePrior, &IdentityTable(), {}, {}}};
  for (const SubstituteMode mode : kSubstitutions) {
    games.push_back({SubstitutionGame{mode}, kGamePrior, &InverseTable(mode), {}, {}});
  }
  for (const InsertMode mode : {InsertMode::VowelTemplate, InsertMode::ConsonantEcho}) {
    std::map<std::string, std::pair<std::size_t, double>> suggested;  // taken by, prior
    for (const Line& l : lines) {
      const std::string_view line = text.substr(l.begin, l.end - l.begin);
      ForEachSyllable(line, mode, [&](std::string_view between, std::string syllable) {
        if (!Undone(line, syllable, mode)) return false;
        auto& [count, prior] = suggested[std::move(syllable)];
        ++count;
        prior = SyllableLogPrior(between);
        return true;
      });
    }
    std::vector<std::pair<std::size_t, const std::string*>> byCount;
    for (const auto& [syllable, s] : suggested) byCount.push_back({s.first, &syllable});
    std::stable_sort(byCount.begin(), byCount.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (byCount.size() > kSyllablesTried) byCount.resize(kSyllablesTried);
    for (const auto& [count, syllable] : byCount) {
      games.push_back({InsertionGame{mode, *syllable}, kGamePrior + suggested[*syllable].second,
                       nullptr, mode, *syllable, IsWords(*syllable)});
    }
  }
  return games;
}

// log of the sum of e^x over `values`.
double LogSumOf(const double* values, std::size_t n) {
  const double high = *std::max_element(values, values + n);
  if (high == kImpossible) return kImpossible;
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += std::exp(values[i] - high);
  return high + std::log(sum);
}

}  // namespace

TextGuess GuessLines(std::string_view text, double margin) {
  const std::vector<Line> lines = LinesOf(text);
  const auto lineText = [&](std::size_t i) {
    return text.substr(lines[i].begin, lines[i].end - lines[i].begin);
  };
  TextGuess result;
  const auto wholeText = [&] {
    LineRun run;
    run.lineCount = lines.size();
    run.byteCount = text.size();
    run.guess = GuessGame(text, margin);
    result.decoded = run.guess.Decided() ? std::move(run.guess.decoded) : std::string(text);
    run.guess.decoded.clear();
    result.runs = {std::move(run)};
    return result;
  };
  if (lines.size() == 1) return wholeText();

  const std::vector<LineGame> games = GamesOfLines(text, lines);
  const double switchLines = std::log(SwitchProbability(lines.size()));
  const double stayLines = std::log1p(-SwitchProbability(lines.size()));
  const std::size_t n = games.size();
  std::vector<RussianReading> readings;
  for (const LineGame& g : games) readings.emplace_back(g.table ? *g.table : IdentityTable());

  // Each line's log-probability under each game, and, of the games that decode it alike,
  // the first.
  std::vector<float> score(lines.size() * n);
  std::vector<std::uint8_t> same(lines.size() * n);
  std::vector<std::optional<std::string>> undone(n);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lineText(i);
    // The line's letters, each once: all that a table changes.
    std::array<bool, 256> present{};
    std::vector<unsigned char> letters;
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (!present[byte] && AlphabetPosition(byte) != 0) letters.push_back(byte);
      present[byte] = true;
    }
    for (std::size_t g = 0; g < n; ++g) {
      double s = kImpossible;
      if (games[g].table != nullptr) {
        s = readings[g].LogLikelihood(line);
      } else {
        undone[g] = Undone(line, games[g].syllable, games[g].mode);
        if (undone[g]) s = readings[g].LogLikelihood(*undone[g]);
      }
      score[i * n + g] = static_cast<float>(s);
      std::size_t first = g;
      for (std::size_t h = 0; h < g && first == g; ++h) {
        const bool tables = games[g].table != nullptr && games[h].table != nullptr;
        bool alike = false;
        if (tables) {
          alike = std::all_of(letters.begin(), letters.end(), [&](unsigned char b) {
            return (*games[g].table)[b] == (*games[h].table)[b];
          });
        } else if (games[g].table == nullptr && undone[g]) {
          const bool unchanged = *undone[g] == line;
          alike = games[h].table != nullptr ? unchanged && same[i * n + h] == 0
                                            : undone[h] && *undone[h] == *undone[g];
        }
        if (alike) first = same[i * n + h];
      }
      same[i * n + g] = static_cast<std::uint8_t>(first);
    }
  }

  // How likely each line is to be of each game, given every line: forward and backward over
  // the lines, each step kept relative to its best (these are logs).
  std::vector<float> forward(lines.size() * n);
  std::vector<double> step(n);
  std::vector<double> previous(n);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double total = i == 0 ? 0 : LogSumOf(previous.data(), n);
    for (std::size_t g = 0; g < n; ++g) {
      const double into =
          i == 0 ? games[g].prior
                 : LogSum(previous[g] + stayLines, total + switchLines + games[g].prior);
      step[g] = into + score[i * n + g];
    }
    const double high = *std::max_element(step.begin(), step.end());
    for (std::size_t g = 0; g < n; ++g) {
      previous[g] = step[g] - high;
      forward[i * n + g] = static_cast<float>(previous[g]);
    }
  }
  // Each line's likeliest decoding, its game (the likeliest of those that give it), and
  // whether its odds reach the margin.
  std::vector<std::uint8_t> gameOfLine(lines.size());
  std::vector<double> odds(lines.size());
  std::vector<bool> sure(lines.size());
  std::vector<double> backward(n, 0);  // the lines after this one, given its game
  std::vector<double> posterior(n);
  std::vector<double> ofDecoding(n);
  for (std::size_t i = lines.size(); i-- > 0;) {
    for (std::size_t g = 0; g < n; ++g) posterior[g] = forward[i * n + g] + backward[g];
    std::fill(ofDecoding.begin(), ofDecoding.end(), kImpossible);
    std::size_t best = 0;
    for (std::size_t g = 0; g < n; ++g) {
      double& d = ofDecoding[same[i * n + g]];
      d = LogSum(d, posterior[g]);
      if (posterior[g] > posterior[best]) best = g;
    }
    const std::size_t decoding = same[i * n + best];
    double others = kImpossible;
    for (std::size_t d = 0; d < n; ++d) {
      if (d != decoding) others = LogSum(others, ofDecoding[d]);
    }
    gameOfLine[i] = static_cast<std::uint8_t>(best);
    odds[i] = ofDecoding[decoding] - others;
    sure[i] = odds[i] >= margin && !games[best].words;
    // The step back: what the lines from this one on say of the game of the line before.
    for (std::size_t g = 0; g < n; ++g) step[g] = score[i * n + g] + backward[g];
    double total = kImpossible;
    for (std::size_t g = 0; g < n; ++g) {
      total = LogSum(total, step[g] + switchLines + games[g].prior);
    }
    for (std::size_t g = 0; g < n; ++g) previous[g] = LogSum(step[g] + stayLines, total);
    const double high = *std::max_element(previous.begin(), previous.end());
    for (std::size_t g = 0; g < n; ++g) backward[g] = previous[g] - high;
  }

  // Runs: lines that the game of their first decodes as each line's own game does, all sure;
  // or lines none of which is.
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i + 1;
    const std::size_t g = gameOfLine[i];
    while (j < lines.size() && sure[j] == sure[i] &&
           (!sure[i] || same[j * n + g] == same[j * n + gameOfLine[j]])) {
      ++j;
    }
    LineRun run;
    run.firstLine = i;
    run.lineCount = j - i;
    run.firstByte = lines[i].begin;
    run.byteCount = lines[j - 1].end - lines[i].begin;
    result.runs.push_back(std::move(run));
    i = j;
  }
  if (result.runs.size() == 1 && sure.front()) return wholeText();

  for (LineRun& run : result.runs) {
    const std::size_t end = run.firstLine + run.lineCount;
    const std::string_view part = text.substr(run.firstByte, run.byteCount);
    // Every game by how likely the run's lines are to be of it.
    std::vector<std::pair<double, std::size_t>> ranked;
    for (std::size_t g = 0; g < n; ++g) {
      double s = games[g].prior;
      for (std::size_t i = run.firstLine; i < end; ++i) s += score[i * n + g];
      ranked.push_back({s, g});
    }
    const std::size_t game = gameOfLine[run.firstLine];
    if (sure[run.firstLine]) {
      run.guess.candidates.push_back({games[game].game, ranked[game].first});
      run.guess.lead = *std::min_element(odds.begin() + run.firstLine, odds.begin() + end);
      const LineGame& g = games[game];
      if (g.table != nullptr) {
        std::string decoded(part);
        SubstituteLetters(decoded, *g.table);
        result.decoded += decoded;
      } else {
        for (std::size_t i = run.firstLine; i < end; ++i) {
          result.decoded += *Undone(lineText(i), g.syllable, g.mode);
        }
      }
      continue;
    }
    result.decoded += part;
    std::stable_sort(ranked.begin(), ranked.end(), std::greater<>());
    // A game that decodes every line of the run as one before it does is that one.
    std::vector<std::size_t> kept;
    for (const auto& [s, g] : ranked) {
      const auto alike = [&, g = g](std::size_t k) {
        for (std::size_t i = run.firstLine; i < end; ++i) {
          if (same[i * n + g] != same[i * n + k]) return false;
        }
        return true;
      };
      const bool seen = std::any_of(kept.begin(), kept.end(), alike);
      if (seen || s == kImpossible) continue;
      if (kept.size() >= 2 && s < ranked.front().first - margin) break;
      kept.push_back(g);
      run.guess.candidates.push_back({games[g].game, s});
    }
    if (kept.size() >= 2) {
      run.guess.lead = run.guess.candidates[0].score - run.guess.candidates[1].score;
    } else {
      // One decoding only, yet not sure: the lines around pull another way. Named with the
      // text as it stands, so that the run stays undecided.
      if (!std::holds_alternative<NoGame>(run.guess.candidates.front().game)) {
        run.guess.candidates.push_back({NoGame{}, run.guess.candidates.front().score});
      }
    }
  }
  return result;
}

}  // namespace slovokrut

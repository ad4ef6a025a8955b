#include "core/guess_game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "core/cp1251.h"
#include "core/letters.h"
#include "core/russian_text_model.h"
#include "core/syllable_bytes.h"
#include "core/transform_error.h"

namespace slovokrut {
namespace {

constexpr double kImpossible = -std::numeric_limits<double>::infinity();

// A text is no game's as often as it is some game's, and each of the six games a text can
// show (VowelEcho shows as VowelTemplate) is as likely as another.
const double kNoGamePrior = std::log(0.5);
const double kGamePrior = std::log(0.5 / 6);

// How likely a syllable is, by the bytes of it that reach the text: most have one to three
// letters; each byte more past four halves the chance; a letter (of either case) is far
// likelier than anything else.
double SyllableLogPrior(std::string_view between) {
  static const double kLength[] = {std::log(0.1), std::log(0.3), std::log(0.3), std::log(0.15),
                                   std::log(0.1)};
  static const double kHalf = std::log(0.5);
  static const double kLonger = std::log(0.05) + kHalf;
  static const double kLetter = std::log(0.95 / (2 * kAlphabetSize));
  static const double kOther = std::log(0.05 / (256 - 2 * kAlphabetSize - 2));
  const std::size_t length = between.size();
  double p = length < std::size(kLength) ? kLength[length]
                                         : kLonger + static_cast<double>(length - 5) * kHalf;
  for (const char c : between) {
    p += AlphabetPosition(static_cast<unsigned char>(c)) != 0 ? kLetter : kOther;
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

// Insertion candidates are first tried on this much of a long text, where a wrong one
// almost always fails within the first few letters.
constexpr std::size_t kTrialBytes = 4096;

// A candidate with its decoding: a letter table over the text, or, for an insertion, the
// decoded text itself.
struct Candidate {
  Game game;
  double score = 0;
  const SubstitutionTable* table = nullptr;
  std::string decoded;
};

// `text` undone by the insertion, or nothing when the insertion did not make it.
std::optional<std::string> Undone(std::string_view text, const std::string& syllable,
                                  InsertMode mode) {
  const std::size_t between = GrowthPerLetter(syllable.size(), mode) - 1;
  if (text.size() > kTrialBytes) {
    std::string trial(text.substr(0, kTrialBytes));
    try {
      InsertionDecode(trial.data(), trial.size(), syllable, mode);
    } catch (const TransformError& e) {
      // A letter whose copy would lie past the cut may be followed by it all the same.
      if (e.column() - 1 + between + 2 <= kTrialBytes) return std::nullopt;
    }
  }
  std::string decoded(text);
  try {
    decoded.resize(InsertionDecode(decoded.data(), decoded.size(), syllable, mode));
  } catch (const TransformError&) {
    return std::nullopt;
  }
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
    if (c == '\n' || c == '\r' || !SyllableMayHold(c)) break;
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
    candidates.push_back(
        {InsertionGame{mode, std::move(syllable)}, score, nullptr, std::move(*decoded)});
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
  if (guess.lead >= margin) {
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
  const SubstitutionTable* table = nullptr;  // or an insertion
  const std::string* syllable = nullptr;
};

// How likely a line break is to start a line of another game.
const double kSwitchLines = std::log(0.02);

// Of each insertion mode, the syllables the most lines say, at most this many.
constexpr std::size_t kSyllablesTried = 6;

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

}  // namespace

TextGuess GuessLines(std::string_view text, double margin) {
  const std::vector<Line> lines = LinesOf(text);
  const auto lineText = [&](std::size_t i) {
    return text.substr(lines[i].begin, lines[i].end - lines[i].begin);
  };

  // The games the lines may be of: the text as it stands, the tables, and the insertions
  // with the syllables the lines themselves suggest.
  std::vector<LineGame> games = {{NoGame{}, kNoGamePrior, &IdentityTable(), nullptr}};
  for (const SubstituteMode mode : kSubstitutions) {
    games.push_back({SubstitutionGame{mode}, kGamePrior, &InverseTable(mode), nullptr});
  }
  std::map<std::pair<InsertMode, std::string>, std::pair<std::size_t, double>> suggested;
  if (lines.size() > 1) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = lineText(i);
      for (const InsertMode mode : {InsertMode::VowelTemplate, InsertMode::ConsonantEcho}) {
        ForEachSyllable(line, mode, [&](std::string_view between, std::string syllable) {
          if (!Undone(line, syllable, mode)) return false;
          auto& [count, prior] = suggested[{mode, std::move(syllable)}];
          ++count;
          prior = SyllableLogPrior(between);
          return true;
        });
      }
    }
  }
  for (const InsertMode mode : {InsertMode::VowelTemplate, InsertMode::ConsonantEcho}) {
    std::vector<std::pair<std::size_t, decltype(suggested)::const_iterator>> ofMode;
    for (auto s = suggested.cbegin(); s != suggested.cend(); ++s) {
      if (s->first.first == mode) ofMode.push_back({s->second.first, s});
    }
    std::stable_sort(ofMode.begin(), ofMode.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (ofMode.size() > kSyllablesTried) ofMode.resize(kSyllablesTried);
    for (const auto& [count, s] : ofMode) {
      games.push_back({InsertionGame{mode, s->first.second}, kGamePrior + s->second.second, nullptr,
                       &s->first.second});
    }
  }

  // The likeliest game of every line, where a line of another game than the line before
  // costs kSwitchLines and the prior of its game, as the first line does the prior alone.
  const std::size_t n = games.size();
  std::vector<double> best(n);
  std::vector<double> next(n);
  std::vector<std::uint8_t> from(lines.size() * n);
  std::string decoded;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lineText(i);
    std::size_t leader = 0;
    for (std::size_t g = 1; g < n; ++g) {
      if (best[g] > best[leader]) leader = g;
    }
    for (std::size_t g = 0; g < n; ++g) {
      double score = kImpossible;
      if (games[g].table != nullptr) {
        score = RussianLogLikelihood(line, *games[g].table);
      } else {
        const auto& insertion = std::get<InsertionGame>(games[g].game);
        if (const auto undone = Undone(line, *games[g].syllable, insertion.mode)) {
          score = RussianLogLikelihood(*undone);
        }
      }
      double stay = i == 0 ? games[g].prior : best[g];
      std::size_t previous = g;
      const double change = best[leader] + kSwitchLines + games[g].prior;
      if (i > 0 && change > stay) {
        stay = change;
        previous = leader;
      }
      next[g] = stay + score;
      from[i * n + g] = static_cast<std::uint8_t>(previous);
    }
    std::swap(best, next);
  }
  std::size_t state =
      static_cast<std::size_t>(std::max_element(best.begin(), best.end()) - best.begin());
  std::vector<std::size_t> gameOfLine(lines.size());
  for (std::size_t i = lines.size(); i-- > 0;) {
    gameOfLine[i] = state;
    state = from[i * n + state];
  }

  TextGuess result;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i + 1;
    while (j < lines.size() && gameOfLine[j] == gameOfLine[i]) ++j;
    LineRun run;
    run.firstLine = i;
    run.lineCount = j - i;
    run.firstByte = lines[i].begin;
    run.byteCount = lines[j - 1].end - lines[i].begin;
    result.runs.push_back(std::move(run));
    i = j;
  }
  if (result.runs.size() == 1) result.runs.front().lineCount = lines.size();
  for (LineRun& run : result.runs) {
    const std::string_view part = text.substr(run.firstByte, run.byteCount);
    run.guess = GuessGame(part, margin);
    if (run.guess.Decided()) {
      result.decoded += run.guess.decoded;
      run.guess.decoded.clear();
      run.guess.decoded.shrink_to_fit();
    } else {
      result.decoded += part;
    }
  }
  return result;
}

}  // namespace slovokrut

#include "core/guess_game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/cp1251.h"
#include "core/letters.h"
#include "core/transform_error.h"

namespace slovokrut {
namespace {

// What a text costs to be one particular game's rather than no game's, and what each byte of
// a syllable costs on top: a syllable is a few letters of 33.
const double kGameCost = std::log(8.0);
const double kSyllableByteCost = std::log(33.0);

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

// The insertion in `mode` that makes `text` with the shortest syllable: what follows the first
// matched letter up to a copy of it, as long as that holds no byte a syllable cannot. A longer
// one that makes it too is no rival: only a text that repeats itself after every such letter
// has one, and there the long syllable would pass the repeated words off as inserted.
void AddShortestInsertion(std::string_view text, InsertMode mode, LetterModel model,
                          std::vector<Candidate>& candidates) {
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
      if (std::optional<std::string> decoded = Undone(text, syllable, mode)) {
        const double score = RussianLogLikelihood(*decoded, model) - kGameCost -
                             static_cast<double>(between.size()) * kSyllableByteCost;
        candidates.push_back(
            {InsertionGame{mode, std::move(syllable)}, score, nullptr, std::move(*decoded)});
        return;
      }
    }
    // A syllable is one line of code page 1251 text without zero bytes.
    if (c == '\n' || c == '\r' || c == '\0' || c == static_cast<char>(kOutsideByte)) break;
  }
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

}  // namespace

GameGuess GuessGame(std::string_view text, LetterModel model) {
  std::vector<Candidate> candidates;
  candidates.push_back({NoGame{}, RussianLogLikelihood(text, model), &IdentityTable(), {}});
  for (const SubstituteMode mode : {SubstituteMode::PairSwap, SubstituteMode::AlphabetReverse,
                                    SubstituteMode::VowelSwap, SubstituteMode::ConsonantSwap}) {
    const SubstitutionTable& table = InverseTable(mode);
    candidates.push_back(
        {SubstitutionGame{mode}, RussianLogLikelihood(text, model, table) - kGameCost, &table, {}});
  }
  AddShortestInsertion(text, InsertMode::VowelTemplate, model, candidates);
  AddShortestInsertion(text, InsertMode::ConsonantEcho, model, candidates);

  // Best first; of the candidates that give one text, the first (the likelier game) stands for
  // them all, and so NoGame for every table that changes none of the text's letters.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  std::array<bool, 256> present{};
  for (const char c : text) present[static_cast<unsigned char>(c)] = true;
  std::vector<Candidate*> within;
  for (Candidate& c : candidates) {
    if (c.score < candidates.front().score - kGuessMargin) break;
    const bool seen = std::any_of(within.begin(), within.end(), [&](const Candidate* kept) {
      return SameDecoding(*kept, c, present);
    });
    if (!seen) within.push_back(&c);
  }

  GameGuess guess;
  for (const Candidate* c : within) guess.candidates.push_back({c->game, c->score});
  if (guess.Decided()) {
    Candidate& answer = *within.front();
    if (answer.table != nullptr) {
      guess.decoded.assign(text);
      SubstituteLetters(guess.decoded, *answer.table);
    } else {
      guess.decoded = std::move(answer.decoded);
    }
  }
  return guess;
}

TextGuess GuessLines(std::string_view text, LetterModel model) {
  TextGuess result;
  LineRun run;
  run.lineCount = std::max<std::size_t>(
      1, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
             (text.empty() || text.back() == '\n' ? 0 : 1));
  run.byteCount = text.size();
  run.guess = GuessGame(text, model);
  result.decoded = run.guess.Decided() ? std::move(run.guess.decoded) : std::string(text);
  run.guess.decoded.clear();
  result.runs.push_back(std::move(run));
  return result;
}

}  // namespace slovokrut

// The kernels that undo an insertion and check UTF-8, on every target this processor runs,
// each forced in turn, against their plain twins: texts of inserted groups, letters, ASCII and
// other characters, now and then a group gone wrong or a broken byte, every length around the
// vector widths and every start in a cache line, syllables shorter and longer than a vector.

#include "core/kernels/insertion_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/text/utf8.h"
#include "tests/core/kernel_target_param.h"

namespace slovokrut {
namespace {

using InsertionKernels = OnEveryKernelTarget;

// What goes between a letter and its repetition, in UTF-8 (the code page tests take the same
// bytes as they are): nothing, a letter, letters and other characters, longer than a vector.
const std::vector<std::string> kBetweens = {
    "", "с", "г", "ёЁж", "—x", std::string(20, 'a'), std::string(70, 'b'),
};

const char* const kOthers[] = {"—", "«", "😀", "€", " ", "\n", "7"};

// A text of the groups the insertion makes of the letters in `matched` (UTF-8 letter indexes,
// or code page bytes), the other letters and characters between them; `faults` in a thousand
// tokens are a group gone wrong, and with `broken` a byte that is not UTF-8.
std::string EncodedText(std::mt19937& rng, std::size_t tokens, const std::vector<unsigned>& matched,
                        const std::vector<unsigned>& unmatched, const std::string& between,
                        bool utf8, unsigned faults, bool broken) {
  const auto letter = [utf8](unsigned index) {
    return utf8 ? std::string{static_cast<char>(0xD0 | index >> 6),
                              static_cast<char>(0x80 | (index & 0x3F))}
                : std::string(1, static_cast<char>(index));
  };
  std::string text;
  for (std::size_t t = 0; t < tokens; ++t) {
    const unsigned r = rng();
    if (r % 1000 < faults) {
      // A matched letter followed by something else than its group.
      std::string group = letter(matched[r / 1000 % matched.size()]) + between;
      group += r % 2 == 0 ? std::string("q") : letter(unmatched[r / 7 % unmatched.size()]);
      text += group;
      continue;
    }
    if (broken && r % 1000 < faults + 2) {
      text += static_cast<char>(r % 3 == 0 ? 0xD0 : r % 3 == 1 ? 0x80 : 0xFF);
      continue;
    }
    switch (r % 8) {
      case 0:
      case 1:
      case 2: {
        const std::string l = letter(matched[r / 8 % matched.size()]);
        text += l + between + l;
        break;
      }
      case 3:
      case 4:
        text += letter(unmatched[r / 8 % unmatched.size()]);
        break;
      case 5:
        text += static_cast<char>('a' + r / 8 % 26);
        break;
      default:
        text += utf8 ? kOthers[r / 8 % std::size(kOthers)] : " ";
        break;
    }
  }
  return text;
}

struct Sets {
  std::vector<unsigned> matched, unmatched;
};

// About a third of the letter indexes (or of the code page's bytes) matched.
Sets RandomSets(std::mt19937& rng, unsigned count) {
  Sets s;
  for (unsigned i = 0; i < count; ++i) (rng() % 3 == 0 ? s.matched : s.unmatched).push_back(i);
  return s;
}

// Lengths around every vector width there is, and a few long ones.
std::vector<std::size_t> Lengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  for (const std::size_t n : {511u, 512u, 513u, 1000u, 4099u}) lengths.push_back(n);
  return lengths;
}

// Calls `check(piece)` for the pieces of `text` of every length in Lengths() at every start
// in a cache line, a piece's bytes beyond it in the same text.
template <typename Check>
void ForEachPiece(const std::string& text, const Check& check) {
  for (const std::size_t n : Lengths()) {
    for (std::size_t start = 0; start < 64 && start + n <= text.size(); start += n < 130 ? 1 : 7) {
      check(std::string_view(text).substr(start, n));
      if (testing::Test::HasFailure()) return;
    }
  }
}

// The kernel and its twin on `piece`, each writing into a buffer of exactly its size.
template <typename Kernel, typename Twin>
void ExpectSameUndo(std::string_view piece, const Kernel& kernel, const Twin& twin,
                    const std::string& what) {
  std::vector<char> want(piece.size());
  std::vector<char> got(piece.size());
  std::size_t wantProduced = 0;
  std::size_t gotProduced = 0;
  const std::size_t wantDone = twin(piece, want.data(), wantProduced);
  const std::size_t gotDone = kernel(piece, got.data(), gotProduced);
  ASSERT_EQ(gotDone, wantDone) << what << " of " << piece.size();
  ASSERT_EQ(gotProduced, wantProduced) << what << " of " << piece.size();
  ASSERT_EQ(std::string(got.data(), gotProduced), std::string(want.data(), wantProduced))
      << what << " of " << piece.size();
}

TEST_P(InsertionKernels, UndoLetterInsertionsDoesWhatThePlainLoopDoes) {
  std::mt19937 rng(1);
  for (const std::string& between : kBetweens) {
    for (const unsigned faults : {0u, 3u, 30u}) {
      const Sets sets = RandomSets(rng, 128);
      LetterSet matched;
      for (const unsigned i : sets.matched) matched.Add(i);
      const std::string text =
          EncodedText(rng, 3000, sets.matched, sets.unmatched, between, true, faults, true);
      const std::string what = "«" + between + "», " + std::to_string(faults) + " faults";
      ForEachPiece(text, [&](std::string_view piece) {
        ExpectSameUndo(
            piece,
            [&](std::string_view in, char* out, std::size_t& produced) {
              return UndoLetterInsertions(in, out, matched, between, produced);
            },
            [&](std::string_view in, char* out, std::size_t& produced) {
              return plain::UndoLetterInsertions(in, out, matched, between, produced);
            },
            what);
      });
    }
  }
}

TEST_P(InsertionKernels, UndoByteInsertionsDoesWhatThePlainLoopDoes) {
  std::mt19937 rng(2);
  for (const std::string& between : kBetweens) {
    for (const unsigned faults : {0u, 3u, 30u}) {
      const Sets sets = RandomSets(rng, 256);
      ByteSet matched;
      for (const unsigned b : sets.matched) matched.Add(static_cast<unsigned char>(b));
      const std::string text =
          EncodedText(rng, 5000, sets.matched, sets.unmatched, between, false, faults, false);
      const std::string what = "«" + between + "», " + std::to_string(faults) + " faults";
      ForEachPiece(text, [&](std::string_view piece) {
        ExpectSameUndo(
            piece,
            [&](std::string_view in, char* out, std::size_t& produced) {
              return UndoByteInsertions(in, out, matched, between, produced);
            },
            [&](std::string_view in, char* out, std::size_t& produced) {
              return plain::UndoByteInsertions(in, out, matched, between, produced);
            },
            what);
      });
    }
  }
}

// Groups that chain into one another, as a few letters make them: «аса» then «с» and «аса»
// reads as «асасаса», where every «а» but the last starts what looks like a group; a syllable
// of matched letters; groups with no syllable back to back. Each source of random letters is
// encoded as the insertion does it, so every piece is undone from the left as the plain loop
// reads it, and now and then a matched letter has no group.
struct ChainCase {
  const char* name;
  const char* letters;  // of the source, 'a', 'b', 'c' standing for «а», «б», «с»
  const char* matched;
  const char* between;
};

const ChainCase kChains[] = {
    {"syllable of another letter", "aacb ", "a", "c"},
    {"syllable of the letter itself", "aab", "a", "a"},
    {"syllable of a matched letter", "aacc b", "ac", "c"},
    {"no syllable", "aab", "a", ""},
    {"syllable of two matched letters", "abcab", "ab", "ba"},
};

// The letter 'a', 'b' or 'c' stands for, in UTF-8 or code page 1251; other bytes as they are.
std::string Letter(char c, bool utf8) {
  switch (c) {
    case 'a':
      return utf8 ? "\xD0\xB0" : "\xE0";
    case 'b':
      return utf8 ? "\xD0\xB1" : "\xE1";
    case 'c':
      return utf8 ? "\xD1\x81" : "\xF1";
    default:
      return std::string(1, c);
  }
}

unsigned LetterIndexOf(const std::string& utf8) {
  return (static_cast<unsigned char>(utf8[0]) & 1U) << 6 |
         (static_cast<unsigned char>(utf8[1]) & 0x3FU);
}

// A source of `c`'s letters encoded with `between`, the syllable in the text's encoding.
std::string ChainText(const ChainCase& c, const std::string& between, bool utf8,
                      std::mt19937& rng) {
  const std::string letters = c.letters;
  const std::string matched = c.matched;
  std::string text;
  for (int t = 0; t < 3000; ++t) {
    const char l = letters[rng() % letters.size()];
    text += Letter(l, utf8);
    // One matched letter in two hundred keeps no group.
    if (matched.find(l) != std::string::npos && rng() % 200 != 0) {
      text += between + Letter(l, utf8);
    }
  }
  return text;
}

TEST_P(InsertionKernels, GroupsThatChainAreReadFromTheLeft) {
  std::mt19937 rng(4);
  for (const ChainCase& c : kChains) {
    for (const bool utf8 : {true, false}) {
      LetterSet letters;
      ByteSet bytes;
      std::string between;
      for (const char* m = c.matched; *m != 0; ++m) {
        if (utf8) {
          letters.Add(LetterIndexOf(Letter(*m, true)));
        } else {
          bytes.Add(static_cast<unsigned char>(Letter(*m, false)[0]));
        }
      }
      for (const char* b = c.between; *b != 0; ++b) between += Letter(*b, utf8);
      const std::string text = ChainText(c, between, utf8, rng);
      const std::string what = std::string(c.name) + (utf8 ? ", UTF-8" : ", code page 1251");
      ForEachPiece(text, [&](std::string_view piece) {
        ExpectSameUndo(
            piece,
            [&](std::string_view in, char* out, std::size_t& produced) {
              return utf8 ? UndoLetterInsertions(in, out, letters, between, produced)
                          : UndoByteInsertions(in, out, bytes, between, produced);
            },
            [&](std::string_view in, char* out, std::size_t& produced) {
              return utf8 ? plain::UndoLetterInsertions(in, out, letters, between, produced)
                          : plain::UndoByteInsertions(in, out, bytes, between, produced);
            },
            what);
      });
    }
  }
}

// Well-formed UTF-8 as the rules say it, a character at a time.
std::size_t WellFormedByTheRules(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Sequence(text.substr(i), c);
    if (length == 0) break;
    i += length;
  }
  return i;
}

TEST_P(InsertionKernels, Utf8IsCheckedAsTheRulesCheckIt) {
  std::mt19937 rng(3);
  const Sets sets = RandomSets(rng, 128);
  for (const unsigned faults : {0u, 5u, 50u}) {
    const std::string text =
        EncodedText(rng, 3000, sets.matched, sets.unmatched, "—x", true, faults, true);
    ForEachPiece(text, [&](std::string_view piece) {
      ASSERT_EQ(WellFormedUtf8Length(piece), WellFormedByTheRules(piece))
          << faults << " faults, " << piece.size() << " bytes";
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, InsertionKernels, testing::ValuesIn(KernelTargets()),
                         KernelTargetName);

}  // namespace
}  // namespace slovokrut

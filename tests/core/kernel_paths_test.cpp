// The core's entry points that run the vector kernels, on every target this processor runs,
// each forced in turn, against the general road on the same random texts: the UTF-8 rewrite of
// every substitution and insertion against the text taken through code page 1251 and back,
// the code page's insertion against InsertSyllable, its substitution against the table byte
// by byte, the UTF-16 rewrite the page takes, the case-blind searches against the search that
// reads a character at a time, in UTF-8 and code page 1251, whole and in parts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/games/insert_syllable.h"
#include "core/games/letter_rewrite.h"
#include "core/games/substitute_letters.h"
#include "core/search/byte_replace.h"
#include "core/search/case_blind_search.h"
#include "core/text/case_fold.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"
#include "tests/core/kernel_target_param.h"
#include "tests/support/cp1251_literals.h"
#include "tests/support/occurrence_ends.h"

namespace slovokrut {
namespace {

using KernelPaths = OnEveryKernelTarget;

// Russian words with spaces, capitals, punctuation, characters of one to four bytes outside
// the code page and letters of U+0400 .. U+047F that it lacks; `broken` adds a stray byte
// now and then.
std::string RandomUtf8(std::mt19937& rng, std::size_t characters, bool broken) {
  static const std::vector<std::string> kOthers = {" ", " ", "\n", ",", "7", "Z", "«", "—",
                                                   "€", "😀", "Ѣ",  "ѐ", "Ѐ", "ё", "Ё", "\t"};
  std::string text;
  for (std::size_t i = 0; i < characters; ++i) {
    const unsigned r = rng();
    if (r % 10 < 7) {
      const char32_t c = (r >> 4) % 64 + 0x410;  // А .. я
      text += EncodeUtf8(c);
    } else {
      text += kOthers[(r >> 4) % kOthers.size()];
    }
    if (broken && r % 97 == 0) text += static_cast<char>(r % 3 == 0 ? 0xD0 : 0xFF);
  }
  return text;
}

// The transformation through code page 1251: the general road of a front end.
std::string ThroughCp1251(std::string_view utf8, const LetterRewrite::Transform& transform) {
  Cp1251Text text;
  Utf8ToCp1251(utf8, text);
  transform(text.bytes);
  return Cp1251ToUtf8(text.bytes, text.outside);
}

struct Command {
  const char* name;
  LetterRewrite::Transform transform;
};

std::vector<Command> Commands() {
  std::vector<Command> commands;
  for (const SubstituteMode mode : {SubstituteMode::PairSwap, SubstituteMode::AlphabetReverse,
                                    SubstituteMode::VowelSwap, SubstituteMode::ConsonantSwap}) {
    commands.push_back(
        {"substitution", [mode](std::string& t) { SubstituteLetters(t, TableFor(mode)); }});
    commands.push_back(
        {"its inverse", [mode](std::string& t) { SubstituteLetters(t, InverseTable(mode)); }});
  }
  for (const InsertMode mode :
       {InsertMode::VowelTemplate, InsertMode::VowelEcho, InsertMode::ConsonantEcho}) {
    for (const std::string& syllable :
         std::vector<std::string>{"", "\xF1", "\xE3\xF3", std::string(20, '\xE0')}) {
      commands.push_back(
          {"insertion", [mode, syllable](std::string& t) { InsertSyllable(t, syllable, mode); }});
    }
  }
  return commands;
}

TEST_P(KernelPaths, Utf8RewriteGivesWhatTheCodePageGives) {
  std::mt19937 rng(11);
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    const auto rewrite = LetterRewrite::For(command.transform);
    ASSERT_NE(rewrite, nullptr);
    for (std::size_t characters = 0; characters < 300; characters += 1 + characters / 8) {
      for (const bool broken : {false, true}) {
        const std::string text = RandomUtf8(rng, characters, broken);
        const std::size_t valid = WellFormedUtf8Length(text);
        std::string out(rewrite->MaxUtf8Output(text.size()), '\0');
        std::size_t produced = 0;
        ASSERT_EQ(rewrite->RewriteUtf8(text, out.data(), produced), valid) << text;
        out.resize(produced);
        ASSERT_EQ(out, ThroughCp1251(std::string_view(text).substr(0, valid), command.transform))
            << text;
      }
    }
  }
}

TEST_P(KernelPaths, Utf16RewriteGivesWhatTheCodePageGives) {
  std::mt19937 rng(15);
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    const auto rewrite = LetterRewrite::For(command.transform);
    ASSERT_NE(rewrite, nullptr);
    for (std::size_t characters = 0; characters < 300; characters += 1 + characters / 8) {
      const std::string text = RandomUtf8(rng, characters, false);
      Cp1251Text bytes;
      Utf8ToCp1251(text, bytes);
      const std::u16string in = DecodeCp1251(bytes.bytes, bytes.outside);
      std::u16string out(rewrite->Utf16Room(in), u'\0');
      out.resize(rewrite->RewriteUtf16(in, out.data()));
      Cp1251Text transformed = bytes;
      command.transform(transformed.bytes);
      ASSERT_EQ(out, DecodeCp1251(transformed.bytes, transformed.outside)) << text;
    }
  }
}

TEST_P(KernelPaths, Cp1251InsertionGivesWhatTheWholeTextGives) {
  std::mt19937 rng(12);
  for (const InsertMode mode :
       {InsertMode::VowelTemplate, InsertMode::VowelEcho, InsertMode::ConsonantEcho}) {
    for (const std::string& syllable :
         std::vector<std::string>{"", "\xF1", "\xE3\xF3", std::string(20, '\xE0')}) {
      for (std::size_t size = 0; size < 400; size += 1 + size / 8) {
        std::string text(size, '\0');
        for (char& c : text) c = static_cast<char>(rng() % 4 == 0 ? rng() : 0xE0 + rng() % 32);
        std::string expected = text;
        InsertSyllable(expected, syllable, mode);
        // The whole text, and then pieces as small as one letter's result allows.
        for (const std::size_t room :
             {expected.size() + 64, GrowthPerLetter(syllable.size(), mode) + 1 + 7}) {
          std::string out;
          std::string_view rest = text;
          while (!rest.empty()) {
            std::string piece(room, '\0');
            std::size_t produced = 0;
            const std::size_t done =
                InsertSyllableInto(rest, syllable, mode, piece.data(), room, produced);
            ASSERT_GT(done, 0u);
            out.append(piece, 0, produced);
            rest.remove_prefix(done);
          }
          ASSERT_EQ(out, expected) << size << " room " << room;
        }
      }
    }
  }
}

TEST_P(KernelPaths, Cp1251SubstitutionGivesTheTableOfEachByte) {
  std::mt19937 rng(13);
  for (const std::size_t size : {1023u, 1024u, 1025u, 5000u}) {
    std::string text(size, '\0');
    for (char& c : text) c = static_cast<char>(rng());
    for (const SubstituteMode mode : {SubstituteMode::PairSwap, SubstituteMode::AlphabetReverse}) {
      std::string expected = text;
      for (char& c : expected) c = static_cast<char>(TableFor(mode)[static_cast<unsigned char>(c)]);
      std::string out = text;
      SubstituteLetters(out, TableFor(mode));
      ASSERT_EQ(out, expected) << size;
    }
  }
}

TEST_P(KernelPaths, Cp1251SearchFindsWhatACharacterAtATimeFinds) {
  std::mt19937 rng(14);
  for (const std::string& needle :
       std::vector<std::string>{"\xF2\xE0", "\xD2", "\xE0\xE0\xE1", "a\xFF", std::string()}) {
    const CaseBlindSearch<char> search(needle);
    for (std::size_t size = 0; size < 300; size += 1 + size / 6) {
      std::string text(size, '\0');
      for (char& c : text) {
        if (rng() % 3 != 0) {
          c = static_cast<char>(rng() % 5 == 0 ? 0xD2 : rng());
        } else if (!needle.empty()) {
          c = needle[rng() % needle.size()];
        }
      }
      for (std::size_t start = 0; start <= size; start += 1 + size / 5) {
        const auto at = [&](std::size_t i) { return text[i]; };
        ASSERT_EQ(search.Find(text, start, size - start), search.FindAt(at, start, size))
            << size << " from " << start;
      }
    }
  }
}

using test::OccurrenceEnds;

const std::vector<std::string> kSought = {"та",   "Т",  "т",     "ТаТ",     "аа", "ааа",
                                          "абаб", "x",  "X x",   "ё",       "Ёж", "😀а",
                                          "а€",   "ѐт", "ттттт", "таблица", ""};

// Texts of `needle`'s characters in both cases and of characters whose bytes the kernels'
// pairs share with them (Ђ ends as т does, Ѣ as Т, ѐ begins as т), with the places where a
// character ends now and then, to cut them into parts there, so that matches run across the
// cuts and break there; calls `check(text, cuts)`. In code page 1251, only what it holds.
template <typename Check>
void ForEachSearchText(std::mt19937& rng, const std::string& needle, bool cp1251,
                       const Check& check) {
  std::vector<std::string> alphabet = {"Ђ", "Ѣ", "ѐ", " ", "x", "X", "а", "\n", "😀", "€"};
  for (const char32_t c : DecodeUtf8(needle)) {
    alphabet.push_back(EncodeUtf8(c));
    alphabet.push_back(EncodeUtf8(CapitalOf(FoldCase(c))));
  }
  if (cp1251) {
    std::erase_if(alphabet, [](const std::string& c) { return c == "😀" || c == "ѐ" || c == "Ѣ"; });
  }
  for (int round = 0; round < 60; ++round) {
    std::u32string text;
    std::vector<std::size_t> cuts;  // in characters
    for (std::size_t n = rng() % 300; n > 0; --n) {
      text += DecodeUtf8(alphabet[rng() % alphabet.size()]);
      if (rng() % 7 == 0) cuts.push_back(text.size());
    }
    check(text, cuts);
  }
}

bool InCp1251(const std::string& utf8) {
  return utf8.find("😀") == std::string::npos && utf8.find("ѐ") == std::string::npos;
}

// The bytes of `text` in UTF-8 or code page 1251.
std::string BytesOf(std::u32string_view text, bool cp1251) {
  std::string utf8;
  EncodeUtf8(text, utf8);
  return cp1251 ? Cp1251Of(utf8) : utf8;
}

TEST_P(KernelPaths, ByteSearchFindsWhatACharacterAtATimeFinds) {
  std::mt19937 rng(27);
  for (const bool cp1251 : {false, true}) {
    for (const std::string& needle : kSought) {
      if (cp1251 && !InCp1251(needle)) continue;
      const CaseBlindBytes search(cp1251 ? Cp1251Of(needle) : needle,
                                  cp1251 ? TextBytes::Cp1251 : TextBytes::Utf8);
      ForEachSearchText(
          rng, needle, cp1251,
          [&](std::u32string_view characters, const std::vector<std::size_t>& cutAt) {
            const std::string text = BytesOf(characters, cp1251);
            std::vector<std::size_t> cuts;
            for (const std::size_t c : cutAt)
              cuts.push_back(BytesOf(characters.substr(0, c), cp1251).size());
            const auto byCharacter = [&](const char* first, const char* last,
                                         std::size_t& matched) {
              return search.ScanByCharacter(first, last, matched);
            };
            const auto scan = [&](const char* first, const char* last, std::size_t& matched) {
              return search.Scan(first, last, matched);
            };
            const std::string_view view = text;
            const std::vector<std::size_t> expected =
                OccurrenceEnds(view, {}, search.size(), byCharacter);
            ASSERT_EQ(OccurrenceEnds(view, {}, search.size(), scan), expected)
                << text << " / " << needle;
            ASSERT_EQ(OccurrenceEnds(view, cuts, search.size(), scan), expected)
                << text << " / " << needle << " in " << cuts.size() + 1 << " parts";
            const std::ptrdiff_t first =
                expected.empty() ? kNotFound
                                 : static_cast<std::ptrdiff_t>(expected[0] - search.Length());
            ASSERT_EQ(search.Find(text), first) << text << " / " << needle;
          });
    }
  }
}

// A sink that gives each room as a block of its own, exactly as large as asked, so that a
// write past it is a fault the sanitizer build reports.
class ExactRooms {
 public:
  char* Reserve(std::size_t size) {
    room_ = std::make_unique<char[]>(size);
    size_ = size;
    return room_.get();
  }
  void Commit(std::size_t size) {
    EXPECT_LE(size, size_);
    if (size > 0) kept_.append(room_.get(), size);
    size_ -= std::min(size, size_);
  }
  const std::string& kept() const { return kept_; }

 private:
  std::unique_ptr<char[]> room_;
  std::size_t size_ = 0;
  std::string kept_;
};

// What one scan from the left writes, read from a block as long as the text, so that a read
// past it is a fault too: the same text and passes as the scan that finds one occurrence at
// a time.
void ExpectOneScanAsTheLoopOfFinds(std::string_view text, const CaseBlindBytes& search,
                                   std::string_view replacement, const std::string& what) {
  std::string expected;
  const std::size_t passes = ReplaceLeftToRight(text, search, replacement,
                                                [&](std::string_view s) { expected.append(s); });
  const auto block = std::make_unique<char[]>(text.size());
  if (!text.empty()) std::memcpy(block.get(), text.data(), text.size());
  ExactRooms rooms;
  ASSERT_EQ(ReplaceLeftToRightInto(std::string_view(block.get(), text.size()), search, replacement,
                                   rooms),
            passes)
      << what;
  ASSERT_EQ(rooms.kept(), expected) << what;
}

TEST_P(KernelPaths, OneScanFromTheLeftWritesWhatTheLoopOfFindsWrites) {
  std::mt19937 rng(35);
  const std::vector<std::string> replacements = {"", "э", "ляй", std::string(33, 'r'),
                                                 "ж" + std::string(70, '-')};
  for (const bool cp1251 : {false, true}) {
    for (const std::string& needle : kSought) {
      if (cp1251 && !InCp1251(needle)) continue;
      const CaseBlindBytes search(cp1251 ? Cp1251Of(needle) : needle,
                                  cp1251 ? TextBytes::Cp1251 : TextBytes::Utf8);
      for (const std::string& replacement : replacements) {
        const std::string r = cp1251 ? Cp1251Of(replacement) : replacement;
        ForEachSearchText(rng, needle, cp1251,
                          [&](std::u32string_view characters, const std::vector<std::size_t>&) {
                            const std::string text = BytesOf(characters, cp1251);
                            ExpectOneScanAsTheLoopOfFinds(text, search, r, text + " / " + needle);
                          });
        // Stretches between occurrences of every length around the copies' blocks, the text
        // ending anywhere in the last ones; and a stretch longer than a room.
        const std::string sought = cp1251 ? Cp1251Of(needle) : needle;
        std::string text;
        for (const std::size_t gap : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100}) {
          text.append(gap, 'y').append(sought);
        }
        ExpectOneScanAsTheLoopOfFinds(sought + std::string(70000, 'y') + sought + text, search, r,
                                      "a long stretch / " + needle);
        for (std::size_t cut = 0; cut < 80; ++cut) {
          // Whole characters only, as the search takes them.
          const std::string_view shorter = std::string_view(text).substr(0, text.size() - cut);
          if (!cp1251 && WellFormedUtf8Length(shorter) != shorter.size()) continue;
          ExpectOneScanAsTheLoopOfFinds(shorter, search, r,
                                        "gaps / " + needle + ", " + std::to_string(cut) + " cut");
        }
      }
    }
  }
}

// The window's and the page's search over UTF-16, in parts as a gap buffer gives it.
TEST_P(KernelPaths, Utf16SearchFindsWhatACharacterAtATimeFinds) {
  std::mt19937 rng(16);
  const auto utf16 = [](std::u32string_view text) {
    std::u16string units;
    for (const char32_t c : text) {
      if (c < 0x10000) {
        units += static_cast<char16_t>(c);
      } else {
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
    return units;
  };
  for (const std::string& needle : kSought) {
    const CaseBlindSearch<char16_t> search(utf16(DecodeUtf8(needle)));
    ForEachSearchText(
        rng, needle, false,
        [&](std::u32string_view characters, const std::vector<std::size_t>& cutAt) {
          const std::u16string text = utf16(characters);
          std::vector<std::size_t> cuts;
          for (const std::size_t c : cutAt) cuts.push_back(utf16(characters.substr(0, c)).size());
          // A unit at a time, as the window's pane is read.
          const auto byUnit = [&](const char16_t* first, const char16_t* last,
                                  std::size_t& matched) {
            if (search.size() == 0) return last;
            while (first != last) {
              matched = search.Next(matched, FoldCase(*first++));
              if (matched == search.size()) break;
            }
            return first;
          };
          const auto scan = [&](const char16_t* first, const char16_t* last, std::size_t& matched) {
            return search.Scan(first, last, matched);
          };
          const std::u16string_view view = text;
          const std::vector<std::size_t> expected = OccurrenceEnds(view, {}, search.size(), byUnit);
          ASSERT_EQ(OccurrenceEnds(view, {}, search.size(), scan), expected) << needle;
          ASSERT_EQ(OccurrenceEnds(view, cuts, search.size(), scan), expected)
              << needle << " in " << cuts.size() + 1 << " parts";
        });
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, KernelPaths, testing::ValuesIn(KernelTargets()),
                         KernelTargetName);

}  // namespace
}  // namespace slovokrut

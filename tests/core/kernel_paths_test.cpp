// The core's entry points that run the vector kernels, on every target this processor runs,
// each forced in turn, against the general road on the same random texts: the UTF-8 rewrite of
// every substitution and insertion against the text taken through code page 1251 and back,
// the code page's insertion against InsertSyllable, its substitution against the table byte
// by byte, the UTF-16 rewrite the page takes, the case-blind searches against the search that
// reads a character at a time, in UTF-8 and code page 1251, whole and in parts.

#include <gtest/gtest.h>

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

// The ends of the occurrences `scan` finds in `text` read in the parts that `cuts` make, the
// characters matched carried from each part to the next.
template <typename Scan>
std::vector<std::size_t> OccurrenceEnds(std::string_view text, std::vector<std::size_t> cuts,
                                        std::size_t size, const Scan& scan) {
  std::vector<std::size_t> ends;
  std::size_t matched = 0;
  std::size_t from = 0;
  cuts.push_back(text.size());
  for (const std::size_t cut : cuts) {
    const char* p = text.data() + from;
    while (p != text.data() + cut) {
      p = scan(p, text.data() + cut, matched);
      if (size != 0 && matched == size) ends.push_back(static_cast<std::size_t>(p - text.data()));
    }
    from = cut;
  }
  return ends;
}

// Texts of the sought text's characters in both cases, and of characters whose bytes the
// kernel's pair shares with them (Ђ ends as т does, Ѣ as Т, ѐ begins as т), cut into parts of
// a character or more, so that matches run across the cuts and break there.
TEST_P(KernelPaths, ByteSearchFindsWhatACharacterAtATimeFinds) {
  std::mt19937 rng(27);
  const std::vector<std::string> others = {"Ђ", "Ѣ", "ѐ", " ", "x", "X", "а", "\n", "😀", "€"};
  for (const TextBytes bytes : {TextBytes::Utf8, TextBytes::Cp1251}) {
    for (const std::string& needle :
         std::vector<std::string>{"та", "Т", "т", "ТаТ", "аа", "ааа", "абаб", "x", "X x", "ё", "Ёж",
                                  "😀а", "а€", "ѐт", "ттттт", "таблица", std::string()}) {
      const bool cp1251 = bytes == TextBytes::Cp1251;
      if (cp1251 &&
          (needle.find("😀") != std::string::npos || needle.find("ѐ") != std::string::npos)) {
        continue;
      }
      std::vector<std::string> alphabet = others;
      for (const char32_t c : DecodeUtf8(needle)) {
        alphabet.push_back(EncodeUtf8(c));
        alphabet.push_back(EncodeUtf8(CapitalOf(FoldCase(c))));
      }
      // Only what the code page holds.
      if (cp1251) {
        std::erase_if(alphabet,
                      [](const std::string& c) { return c == "😀" || c == "ѐ" || c == "Ѣ"; });
      }
      const std::string sought = cp1251 ? Cp1251Of(needle) : needle;
      const CaseBlindBytes search(sought, bytes);
      for (int round = 0; round < 60; ++round) {
        std::string utf8;
        std::vector<std::size_t> cuts;
        for (std::size_t n = rng() % 300; n > 0; --n) {
          utf8 += alphabet[rng() % alphabet.size()];
          if (rng() % 7 == 0) cuts.push_back(cp1251 ? Cp1251Of(utf8).size() : utf8.size());
        }
        const std::string text = cp1251 ? Cp1251Of(utf8) : utf8;
        const auto byCharacter = [&](const char* first, const char* last, std::size_t& matched) {
          return search.ScanByCharacter(first, last, matched);
        };
        const auto scan = [&](const char* first, const char* last, std::size_t& matched) {
          return search.Scan(first, last, matched);
        };
        const std::vector<std::size_t> expected =
            OccurrenceEnds(text, {}, search.size(), byCharacter);
        ASSERT_EQ(OccurrenceEnds(text, {}, search.size(), scan), expected)
            << utf8 << " / " << needle;
        ASSERT_EQ(OccurrenceEnds(text, cuts, search.size(), scan), expected)
            << utf8 << " / " << needle << " in " << cuts.size() + 1 << " parts";
        const std::ptrdiff_t first =
            expected.empty() ? kNotFound
                             : static_cast<std::ptrdiff_t>(expected[0] - search.Length());
        ASSERT_EQ(search.Find(text), first) << utf8 << " / " << needle;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, KernelPaths, testing::ValuesIn(KernelTargets()),
                         KernelTargetName);

}  // namespace
}  // namespace slovokrut

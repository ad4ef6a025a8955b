// The kernels that read a text on every target this processor runs, each forced in turn,
// against the plain scans on the same inputs, at every length around the vector widths and
// every start in a cache line: for the byte pair, texts of a few byte values, the pair's among
// them, so that a pair's halves come often and together now and then, with pairs of every
// span up to some vectors'; for UTF-8, texts of characters of every length, ill-formed
// sequences of every kind among them now and then.

#include "core/kernels/scan_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/core/kernel_target_param.h"

namespace slovokrut {
namespace {

using ScanKernels = OnEveryKernelTarget;

BytePair RandomPair(std::mt19937& rng) {
  BytePair pair;
  pair.span = 1 + rng() % (rng() % 4 == 0 ? 80 : 6);
  pair.secondAt = rng() % pair.span;
  pair.firstAt = rng() % (pair.secondAt + 1);
  // Two values often, one value twice now and then.
  for (std::uint8_t* values : {pair.first, pair.second}) {
    values[0] = static_cast<std::uint8_t>(rng() % 6 == 0 ? rng() : 0xD0 + rng() % 3);
    values[1] = rng() % 3 == 0 ? values[0] : static_cast<std::uint8_t>(0x80 + rng() % 3);
  }
  return pair;
}

std::string RandomText(std::mt19937& rng, std::size_t size) {
  static constexpr unsigned char kBytes[] = {0xD0, 0xD1, 0xD2, 0x80, 0x81, 0x82, 'a', 0xFF};
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(kBytes[rng() % sizeof kBytes]);
  return text;
}

TEST_P(ScanKernels, FindBytePairFindsWhatThePlainScanFinds) {
  std::mt19937 rng(27);
  for (std::size_t n = 0; n <= 300; n += n < 140 ? 1 : 7) {
    const std::string buffer = RandomText(rng, n + 64);
    for (std::size_t start = 0; start < 64; start += n < 70 ? 1 : 5) {
      const std::string_view text = std::string_view(buffer).substr(start, n);
      const BytePair pair = RandomPair(rng);
      ASSERT_EQ(FindBytePair(text, pair), plain::FindBytePair(text, pair))
          << "length " << n << " from " << start << ", span " << pair.span << " at " << pair.firstAt
          << " and " << pair.secondAt;
    }
  }
}

// Every place of a text, asked for a few at a time as a caller goes on from `next`, and all at
// once: each call gives the plain scan's places, count and `next`, on texts where the pair
// holds now and then and on texts where it holds at almost every place.
TEST_P(ScanKernels, FindBytePairsGivesEveryPlaceThePlainScanGives) {
  std::mt19937 rng(64);
  for (std::size_t n = 0; n <= 300; ++n) {
    const std::string sparse = RandomText(rng, n + 64);
    const std::string dense(n + 64, '\xD0');
    for (std::size_t start = 0; start < 64; ++start) {
      const std::string& buffer = start % 2 == 0 ? sparse : dense;
      const std::string_view text = std::string_view(buffer).substr(start, n);
      BytePair pair = RandomPair(rng);
      if (&buffer == &dense) pair.first[rng() % 2] = pair.second[rng() % 2] = 0xD0;
      const std::size_t room = rng() % 3 == 0 ? 1 + rng() % 5 : 1 + rng() % 400;
      std::vector<std::size_t> places(room);
      std::vector<std::size_t> expected(room);
      for (std::size_t from = 0, calls = 0; from < n; ++calls) {
        std::size_t next = 0;
        std::size_t expectedNext = 0;
        const std::string_view rest = text.substr(from);
        const std::size_t count = FindBytePairs(rest, pair, places.data(), room, next);
        const std::size_t expectedCount =
            plain::FindBytePairs(rest, pair, expected.data(), room, expectedNext);
        ASSERT_EQ(count, expectedCount) << "length " << n << " from " << start << ", call " << calls
                                        << ", span " << pair.span << ", room " << room;
        ASSERT_EQ(next, expectedNext) << "length " << n << " from " << start << ", call " << calls;
        for (std::size_t i = 0; i < count; ++i) {
          ASSERT_EQ(places[i], expected[i])
              << "length " << n << " from " << start << ", place " << i << " of call " << calls;
        }
        // The plain scans agree on the first place.
        ASSERT_EQ(expectedCount > 0 ? expected[0] : rest.size(), plain::FindBytePair(rest, pair));
        ASSERT_GT(next, 0u);
        from += next;
      }
    }
  }
}

TEST_P(ScanKernels, FindUnitPairFindsWhatThePlainScanFinds) {
  std::mt19937 rng(16);
  for (std::size_t n = 0; n <= 200; n += n < 100 ? 1 : 7) {
    std::u16string buffer(n + 32, u'\0');
    for (char16_t& u : buffer)
      u = static_cast<char16_t>(0x0430 + rng() % 3 + (rng() % 4 == 0 ? 0x3000 : 0));
    for (std::size_t start = 0; start < 32; start += n < 50 ? 1 : 5) {
      const std::u16string_view text = std::u16string_view(buffer).substr(start, n);
      const BytePair bytes = RandomPair(rng);
      UnitPair pair;
      pair.span = bytes.span;
      pair.firstAt = bytes.firstAt;
      pair.secondAt = bytes.secondAt;
      for (int i = 0; i < 2; ++i) {
        // The bytes' values 0xD0 .. 0xD2 and 0x80 .. 0x82 stand for the text's units.
        pair.first[i] = static_cast<char16_t>(0x0430 + bytes.first[i] % 3 +
                                              (bytes.first[i] > 0xD2 ? 0x3000 : 0));
        pair.second[i] = static_cast<char16_t>(0x0430 + bytes.second[i] % 3);
      }
      ASSERT_EQ(FindUnitPair(text, pair), plain::FindUnitPair(text, pair))
          << "length " << n << " from " << start << ", span " << pair.span;
    }
  }
}

// Every unit there is at every lane of a vector, and random texts of units in and around the
// letters, counted against sets of none, a few, half and all of the letters.
TEST_P(ScanKernels, CountLetterUnitsCountsWhatThePlainLoopCounts) {
  std::mt19937 rng(31);
  std::vector<LetterSet> sets(4);
  for (unsigned i = 0; i < 128; ++i) {
    if (i % 17 == 3) sets[1].Add(i);
    if (rng() % 2 == 0) sets[2].Add(i);
    sets[3].Add(i);
  }
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    std::u16string text(40, u'\u0430');
    text[u % 40] = static_cast<char16_t>(u);
    for (const LetterSet& set : sets) {
      ASSERT_EQ(CountLetterUnits(text, set), plain::CountLetterUnits(text, set))
          << static_cast<unsigned>(u);
    }
  }
  for (std::size_t n = 0; n <= 200; n += n < 100 ? 1 : 7) {
    std::u16string buffer(n + 32, u'\0');
    for (char16_t& u : buffer) {
      u = static_cast<char16_t>(rng() % 8 == 0 ? rng() : 0x3F0 + rng() % 0xA0);
    }
    for (std::size_t start = 0; start < 32; start += n < 50 ? 1 : 5) {
      const std::u16string_view text = std::u16string_view(buffer).substr(start, n);
      for (const LetterSet& set : sets) {
        ASSERT_EQ(CountLetterUnits(text, set), plain::CountLetterUnits(text, set))
            << "length " << n << " from " << start;
      }
    }
  }
}

// A pair that holds only at the last place it fits, or only one place past it, is found or
// not wherever the text ends.
TEST_P(ScanKernels, FindBytePairLooksAtTheLastPlaceAndNoFurther) {
  BytePair pair;
  pair.span = 4;
  pair.firstAt = 1;
  pair.secondAt = 3;
  pair.first[0] = pair.first[1] = 'x';
  pair.second[0] = 'y';
  pair.second[1] = 'Y';
  for (std::size_t n = 4; n <= 200; ++n) {
    std::string text(n + 1, '.');
    text[n - 3] = 'x';
    text[n - 1] = 'Y';
    EXPECT_EQ(FindBytePair(std::string_view(text).substr(0, n), pair), n - 4) << n;
    EXPECT_EQ(FindBytePair(std::string_view(text).substr(0, n - 1), pair), n - 1) << n;
    text[n - 3] = '.';
    text[n - 2] = 'x';
    text[n] = 'y';
    EXPECT_EQ(FindBytePair(std::string_view(text).substr(0, n), pair), n) << n;
  }
}

// Characters of one to four bytes, mostly Russian letters, and now and then a sequence that is
// not well formed: a stray continuation, a lead cut short, an overlong form, a surrogate, a
// character past U+10FFFF, a byte no UTF-8 has.
std::string RandomUtf8(std::mt19937& rng, std::size_t size, bool broken) {
  static const char* const kCharacters[] = {"т",
                                            "а",
                                            "Ё",
                                            "a",
                                            " ",
                                            "\n",
                                            "\xC2\xA0",
                                            "߿",
                                            "—",
                                            "€",
                                            "\xEF\xBF\xBF",
                                            "😀",
                                            "\xF4\x8F\xBF\xBF"};
  static const char* const kBroken[] = {
      "\x80",         "\xBF",         "\xD0",        "\xC0\x80",         "\xC1\xBF",
      "\xE0\x9F\xBF", "\xED\xA0\x80", "\xE2\x82",    "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
      "\xF5",         "\xFF",         "\xF0\x9F\x98"};
  std::string text;
  while (text.size() < size) {
    const unsigned r = rng();
    if (broken && r % 61 == 0) {
      text += kBroken[(r >> 8) % std::size(kBroken)];
    } else if (r % 4 != 0) {
      text += kCharacters[(r >> 8) % 3];
    } else {
      text += kCharacters[(r >> 8) % std::size(kCharacters)];
    }
  }
  text.resize(size);
  return text;
}

TEST_P(ScanKernels, Utf8KernelsGiveWhatThePlainLoopsGive) {
  std::mt19937 rng(1251);
  for (const bool broken : {false, true}) {
    for (std::size_t n = 0; n <= 300; n += n < 140 ? 1 : 7) {
      const std::string buffer = RandomUtf8(rng, n + 64, broken);
      for (std::size_t start = 0; start < 64; start += n < 70 ? 1 : 5) {
        const std::string_view text = std::string_view(buffer).substr(start, n);
        ASSERT_EQ(Utf8WellFormedPrefix(text), plain::Utf8WellFormedPrefix(text))
            << "length " << n << " from " << start;
        ASSERT_EQ(CountUtf8Leads(text), plain::CountUtf8Leads(text))
            << "length " << n << " from " << start;
      }
    }
  }
}

// Every byte value in every lane, after a text of letters: where a text stops being well
// formed is the same whatever the lane.
TEST_P(ScanKernels, Utf8WellFormedPrefixStopsWhereThePlainLoopStops) {
  for (std::size_t at = 0; at < 80; ++at) {
    for (unsigned b = 0x80; b < 0x100; ++b) {
      std::string text;
      while (text.size() < at) text += "ж";
      text.resize(at);
      text += static_cast<char>(b);
      text += "жж\x80ж";
      ASSERT_EQ(Utf8WellFormedPrefix(text), plain::Utf8WellFormedPrefix(text))
          << "byte " << b << " at " << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, ScanKernels, testing::ValuesIn(KernelTargets()),
                         KernelTargetName);

}  // namespace
}  // namespace slovokrut

// Every vector kernel on every target this processor runs, each forced in turn, against the
// plain code on the same inputs: random texts of all 256 byte values and texts thick with
// letters and broken ones, every length around the vector widths, every start in a cache
// line, random sets and tables.

#include "core/kernels/byte_kernels.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/games/substitute_letters.h"
#include "tests/core/kernel_target_param.h"

namespace slovokrut {
namespace {

using ByteKernels = OnEveryKernelTarget;

// Bytes of any value, or mostly the bytes of UTF-8 letters: leads, continuations, ASCII, and
// now and then another lead or a stray byte.
std::string RandomText(std::mt19937& rng, std::size_t size, bool letters) {
  static constexpr unsigned char kLetterish[] = {0xD0, 0xD1, 0xD0, 0xD1, 0x80, 0x8F, 0x90,
                                                 0xAF, 0xB0, 0xBF, 0x81, 0x91, 'a',  ' ',
                                                 '\n', 0xC2, 0xE2, 0xFF, 0x00, 0xD2};
  std::string text(size, '\0');
  for (char& c : text) {
    const unsigned r = rng();
    if (!letters) {
      c = static_cast<char>(r & 0xFF);
    } else if (r % 8 < 5) {
      // A whole letter where it fits, written over by the next one when it does not.
      c = static_cast<char>(0xD0 | (r >> 8 & 1));
    } else {
      c = static_cast<char>(kLetterish[(r >> 8) % sizeof kLetterish]);
    }
  }
  if (letters) {
    // Most leads get a continuation.
    for (std::size_t i = 0; i + 1 < size; ++i) {
      if ((static_cast<unsigned char>(text[i]) | 1) == 0xD1 && rng() % 16 != 0) {
        text[i + 1] = static_cast<char>(0x80 | (rng() & 0x3F));
        ++i;
      }
    }
  }
  return text;
}

// Lengths around every vector width there is, and a few long ones.
std::vector<std::size_t> Lengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  for (const std::size_t n : {255u, 256u, 257u, 1000u, 4099u}) lengths.push_back(n);
  return lengths;
}

// Calls `check(text)` for pieces of random texts of every length and at every start in a
// cache line, the piece's bytes beyond it in the same buffer, as a piece of a longer text.
template <typename Check>
void ForEachPiece(unsigned seed, bool letters, const Check& check) {
  std::mt19937 rng(seed);
  for (const std::size_t n : Lengths()) {
    const std::string buffer = RandomText(rng, n + 64 + 8, letters);
    for (std::size_t start = 0; start < 64; start += n < 100 ? 1 : 13) {
      check(std::string_view(buffer).substr(start, n));
      if (testing::Test::HasFailure()) return;
    }
  }
}

// Calls `check(text)` for a line of ASCII and letters with each unit there is in one of its
// first forty places, so that every unit comes at every lane of a vector.
template <typename Check>
void ForEveryUnitInALine(const Check& check) {
  const std::u16string around = u"Съешь же ещё этих мягких французских булок, да выпей чаю. Ёж\n";
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    std::u16string text = around;
    text[u % 40] = static_cast<char16_t>(u);
    check(text);
    if (testing::Test::HasFailure()) return;
  }
}

ByteSet RandomSet(std::mt19937& rng, unsigned inEvery) {
  return ByteSet::Where([&](unsigned char) { return rng() % inEvery == 0; });
}

TEST_P(ByteKernels, RunsTheTargetForced) { EXPECT_EQ(CurrentKernelTarget(), GetParam().name); }

TEST_P(ByteKernels, FindByteFindsWhatThePlainScanFinds) {
  std::mt19937 rng(1);
  const std::vector<ByteSet> sets = {
      ByteSet{}, RandomSet(rng, 2), RandomSet(rng, 40), RandomSet(rng, 256),
      ByteSet::Where([](unsigned char b) { return b == 0xFF || b == 0; })};
  for (bool letters : {false, true}) {
    ForEachPiece(2, letters, [&](std::string_view text) {
      for (const ByteSet& set : sets) {
        ASSERT_EQ(FindByte(text, set), plain::FindByte(text, set)) << text.size();
      }
    });
  }
}

TEST_P(ByteKernels, MapBytesWritesWhatThePlainLoopWrites) {
  std::mt19937 rng(5);
  std::array<unsigned char, 256> random{};
  for (auto& b : random) b = static_cast<unsigned char>(rng());
  std::array<unsigned char, 256> oneRow = IdentityTable();
  oneRow[0x41] = 'z';
  const std::vector<ByteMap> maps = {ByteMap(IdentityTable()), ByteMap(random), ByteMap(oneRow),
                                     ByteMap(TableFor(SubstituteMode::AlphabetReverse)),
                                     ByteMap(InverseTable(SubstituteMode::PairSwap))};
  ForEachPiece(6, false, [&](std::string_view text) {
    for (const ByteMap& map : maps) {
      std::string expected(text.size(), '\0');
      plain::MapBytes(text, expected.data(), map);
      std::string out(text.size(), '\0');
      MapBytes(text, out.data(), map);
      ASSERT_EQ(out, expected) << text.size();
      std::string inPlace(text);
      MapBytes(inPlace, inPlace.data(), map);
      ASSERT_EQ(inPlace, expected) << text.size();
    }
  });
}

TEST_P(ByteKernels, MapLettersWritesWhatThePlainLoopWrites) {
  std::mt19937 rng(7);
  std::array<std::uint8_t, 128> identity{};
  std::array<std::uint8_t, 128> random{};
  std::array<std::uint8_t, 128> reversed{};
  for (unsigned i = 0; i < 128; ++i) {
    identity[i] = static_cast<std::uint8_t>(i);
    random[i] = static_cast<std::uint8_t>(rng() & 0x7F);
    reversed[i] = static_cast<std::uint8_t>(127 - i);
  }
  const std::vector<LetterMap> maps = {LetterMap(identity), LetterMap(random), LetterMap(reversed)};
  for (bool letters : {true, false}) {
    ForEachPiece(8, letters, [&](std::string_view text) {
      for (const LetterMap& map : maps) {
        std::string expected(text.size(), '\0');
        const std::size_t expectedDone = plain::MapLetters(text, expected.data(), map);
        std::string out(text.size(), '\0');
        const std::size_t done = MapLetters(text, out.data(), map);
        ASSERT_EQ(done, expectedDone) << text.size();
        ASSERT_EQ(out.substr(0, done), expected.substr(0, done)) << text.size();
      }
    });
  }
}

// A lead followed by another lead, at every place of a block: the text stops at the first,
// whatever letter the second makes with what follows it (the SSE2 blocks once took the pair
// for a letter where the first lead was a block's fifteenth byte).
TEST_P(ByteKernels, LetterKernelsStopAtALeadWithoutItsContinuationAnywhere) {
  std::array<std::uint8_t, 128> reversed{};
  for (unsigned i = 0; i < 128; ++i) reversed[i] = static_cast<std::uint8_t>(127 - i);
  const LetterMap map(reversed);
  const std::string pool(16 * 128, 'x');
  const std::vector<std::uint32_t> lengths(128, 3);
  LetterSet all;
  for (unsigned i = 0; i < 128; ++i) all.Add(i);
  const LetterEntries entries{all, pool.data(), lengths.data()};
  for (std::size_t at = 0; at < 140; ++at) {
    const std::string text = std::string(at, 'a') + "\xD0\xD0\x90" + std::string(80, 'a');
    std::string out(8 * text.size() + 16, '\0');
    EXPECT_EQ(MapLetters(text, out.data(), map), at) << at;
    std::size_t produced = 0;
    EXPECT_EQ(ExpandLetters(text, out.data(), entries, produced), at) << at;
    EXPECT_EQ(produced, at) << at;
  }
}

TEST_P(ByteKernels, ExpandLettersWritesWhatThePlainLoopWrites) {
  std::mt19937 rng(15);
  // Entries of every length from 0 to 16, some letters as themselves.
  std::string pool(16 * 128, '\0');
  std::vector<std::uint32_t> lengths(128);
  LetterSet changed;
  for (unsigned i = 0; i < 128; ++i) {
    lengths[i] = rng() % 17;
    for (unsigned j = 0; j < 16; ++j) pool[16 * i + j] = static_cast<char>('A' + (i + j) % 26);
    if (rng() % 3 == 0) {
      lengths[i] = 2;
      pool[16 * i] = static_cast<char>(0xD0 | i >> 6);
      pool[16 * i + 1] = static_cast<char>(0x80 | (i & 0x3F));
    } else {
      changed.Add(i);
    }
  }
  const LetterEntries entries{changed, pool.data(), lengths.data()};
  for (bool letters : {true, false}) {
    ForEachPiece(16, letters, [&](std::string_view text) {
      std::string expected(text.size() * 8 + 16, '\0');
      std::size_t expectedProduced = 0;
      const std::size_t expectedDone =
          plain::ExpandLetters(text, expected.data(), entries, expectedProduced);
      std::string out(text.size() * 8 + 16, '\0');
      std::size_t produced = 0;
      const std::size_t done = ExpandLetters(text, out.data(), entries, produced);
      ASSERT_EQ(done, expectedDone) << text.size();
      ASSERT_EQ(produced, expectedProduced) << text.size();
      ASSERT_EQ(out.substr(0, produced), expected.substr(0, produced)) << text.size();
    });
  }
}

// Texts of ASCII and whole letters only, as prose is, run through whole vectors, where the
// kernel writes either the runs between the changed letters or every character from its
// entry, by how many of a vector's letters change: none, a few, about half, nearly all.
TEST_P(ByteKernels, ExpandLettersWritesProseAsThePlainLoopDoes) {
  std::mt19937 rng(16);
  std::string pool(16 * 128, '\0');
  std::vector<std::uint32_t> lengths(128);
  for (unsigned i = 0; i < 128; ++i) {
    lengths[i] = rng() % 17;
    for (unsigned j = 0; j < 16; ++j) pool[16 * i + j] = static_cast<char>('A' + (i * 3 + j) % 26);
  }
  for (const unsigned changedInSixteen : {0u, 2u, 6u, 9u, 12u, 16u}) {
    LetterSet changed;
    std::string entriesPool = pool;
    std::vector<std::uint32_t> entriesLengths = lengths;
    for (unsigned i = 0; i < 128; ++i) {
      if (rng() % 16 < changedInSixteen) {
        changed.Add(i);
        continue;
      }
      entriesLengths[i] = 2;
      entriesPool[16 * i] = static_cast<char>(0xD0 | i >> 6);
      entriesPool[16 * i + 1] = static_cast<char>(0x80 | (i & 0x3F));
    }
    const LetterEntries entries{changed, entriesPool.data(), entriesLengths.data()};
    for (const unsigned asciiInEight : {0u, 1u, 3u, 7u}) {
      std::string text;
      std::vector<std::size_t> starts;  // of the characters, up to a cache line and a vector
      while (text.size() < 3000) {
        if (text.size() < 70) starts.push_back(text.size());
        if (rng() % 8 < asciiInEight) {
          text += " \n.,a-7"[rng() % 7];
        } else {
          const unsigned i = rng() % 128;
          text += static_cast<char>(0xD0 | i >> 6);
          text += static_cast<char>(0x80 | (i & 0x3F));
        }
      }
      for (const std::size_t start : starts) {
        const std::string_view piece = std::string_view(text).substr(start);
        std::string expected(piece.size() * 8 + 16, '\0');
        std::size_t expectedProduced = 0;
        ASSERT_EQ(plain::ExpandLetters(piece, expected.data(), entries, expectedProduced),
                  piece.size());
        std::string out(piece.size() * 8 + 16, '\0');
        std::size_t produced = 0;
        ASSERT_EQ(ExpandLetters(piece, out.data(), entries, produced), piece.size())
            << changedInSixteen << " " << asciiInEight << " " << start;
        ASSERT_EQ(produced, expectedProduced) << changedInSixteen << " " << asciiInEight;
        ASSERT_EQ(out.substr(0, produced), expected.substr(0, produced))
            << changedInSixteen << " " << asciiInEight << " " << start;
      }
    }
  }
}

// UTF-16 units made of the bytes of a random text two at a time, mostly letters.
std::u16string UnitsOf(std::string_view text) {
  std::u16string units(text.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const unsigned low = static_cast<unsigned char>(text[2 * i]);
    const unsigned high = static_cast<unsigned char>(text[2 * i + 1]);
    // Around the letters' block U+0400 .. U+047F, and anywhere.
    units[i] =
        static_cast<char16_t>(high % 4 != 0 ? 0x3C0 + (low ^ high) % 0x100 : high << 8 | low);
  }
  return units;
}

TEST_P(ByteKernels, MapUnitsWritesWhatThePlainLoopWrites) {
  std::mt19937 rng(17);
  std::array<std::uint8_t, 128> random{};
  for (auto& i : random) i = static_cast<std::uint8_t>(rng() & 0x7F);
  const LetterMap map(random);
  ForEachPiece(18, false, [&](std::string_view bytes) {
    const std::u16string text = UnitsOf(bytes);
    std::u16string expected(text.size(), u'\0');
    plain::MapUnits(text, expected.data(), map);
    std::u16string out(text.size(), u'\0');
    MapUnits(text, out.data(), map);
    ASSERT_EQ(out, expected) << text.size();
  });
}

TEST_P(ByteKernels, ExpandUnitsWritesWhatThePlainLoopWrites) {
  std::mt19937 rng(19);
  std::u16string pool(8 * 128, u'\0');
  std::vector<std::uint32_t> lengths(128);
  LetterSet changed;
  for (unsigned i = 0; i < 128; ++i) {
    lengths[i] = rng() % 9;
    for (unsigned j = 0; j < 8; ++j) pool[8 * i + j] = static_cast<char16_t>(u'A' + (i + j) % 26);
    if (rng() % 3 == 0) {
      lengths[i] = 1;
      pool[8 * i] = static_cast<char16_t>(0x400 + i);
    } else {
      changed.Add(i);
    }
  }
  const UnitEntries entries{changed, pool.data(), lengths.data()};
  ForEachPiece(20, false, [&](std::string_view bytes) {
    const std::u16string text = UnitsOf(bytes);
    std::u16string expected(text.size() * 8 + 8, u'\0');
    expected.resize(plain::ExpandUnits(text, expected.data(), entries));
    std::u16string out(text.size() * 8 + 8, u'\0');
    out.resize(ExpandUnits(text, out.data(), entries));
    ASSERT_EQ(out, expected) << text.size();
  });
}

// Every unit there is, at every lane of a vector of ASCII and letters, and texts mostly of
// ASCII and letters with now and then a unit the code page holds but is no letter, or cannot
// hold: the units done, the letters counted and the bytes written.
TEST_P(ByteKernels, NarrowUnitsWritesWhatThePlainLoopWrites) {
  const auto check = [](std::u16string_view text) {
    std::string expected(text.size(), '\0');
    std::size_t expectedLetters = 0;
    const std::size_t expectedDone = plain::NarrowUnits(text, expected.data(), expectedLetters);
    std::string out(text.size(), '\0');
    std::size_t letters = 0;
    const std::size_t done = NarrowUnits(text, out.data(), letters);
    ASSERT_EQ(done, expectedDone) << text.size();
    ASSERT_EQ(letters, expectedLetters) << text.size();
    ASSERT_EQ(out.substr(0, done), expected.substr(0, done)) << text.size();
  };
  ForEveryUnitInALine(check);
  static constexpr char16_t kUnits[] = {u'a',  u' ',   u'\n',  0x7F,  0x80,   0x401,
                                        0x451, 0x410,  0x44F,  0x40F, 0x450,  0x452,
                                        0x3FF, 0x2014, 0xD83D, 0x0,   0xFFFF, 0x42F};
  ForEachPiece(22, false, [&](std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      // Mostly letters and ASCII, now and then one of the units above.
      text[i] = b < std::size(kUnits) ? kUnits[b]
                : b % 2 == 0          ? static_cast<char16_t>(0x410 + b % 64)
                                      : static_cast<char16_t>(b & 0x7F);
    }
    check(text);
  });
}

// Every byte at every lane of a vector of ASCII and letters, and random texts mostly of them.
TEST_P(ByteKernels, WidenBytesWritesWhatThePlainLoopWrites) {
  const auto check = [](std::string_view text) {
    std::u16string expected(text.size(), u'\0');
    const std::size_t expectedDone = plain::WidenBytes(text, expected.data());
    std::u16string out(text.size(), u'\0');
    const std::size_t done = WidenBytes(text, out.data());
    ASSERT_EQ(done, expectedDone) << text.size();
    ASSERT_EQ(out.substr(0, done), expected.substr(0, done)) << text.size();
  };
  // "Съешь же ещё этих мягких французских булок" in code page 1251, and a line break.
  const std::string around =
      "\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xFD\xF2\xE8\xF5 \xEC\xFF\xE3\xEA\xE8\xF5 "
      "\xF4\xF0\xE0\xED\xF6\xF3\xE7\xF1\xEA\xE8\xF5 \xE1\xF3\xEB\xEE\xEA\xA8\n";
  for (unsigned b = 0; b < 256; ++b) {
    for (std::size_t at = 0; at < 40; ++at) {
      std::string text = around;
      text[at] = static_cast<char>(b);
      check(text);
      if (testing::Test::HasFailure()) return;
    }
  }
  ForEachPiece(24, true, [&](std::string_view text) { check(text); });
  ForEachPiece(26, false, [&](std::string_view text) { check(text); });
}

// Calls `check(text)` for every length 0 .. 300 at every start in a cache line of a random text
// made by `make`, the piece's bytes beyond it in the same buffer.
template <typename Make, typename Check>
void ForEveryLengthAndStart(const Make& make, const Check& check) {
  const auto buffer = make(300 + 64);
  for (std::size_t n = 0; n <= 300; ++n) {
    for (std::size_t start = 0; start < 64; ++start) {
      check(std::basic_string_view<typename decltype(buffer)::value_type>(buffer).substr(start, n));
      if (testing::Test::HasFailure()) return;
    }
  }
}

// Each byte value at every place of a line of ASCII and two-byte characters, random texts mostly
// of them, and rooms too small for the whole: the bytes done, the units written and the units.
TEST_P(ByteKernels, WidenUtf8WritesWhatThePlainLoopWrites) {
  const auto check = [](std::string_view text, std::size_t room) {
    std::u16string expected(room, u'\0');
    std::size_t expectedProduced = 0;
    const std::size_t expectedDone =
        plain::WidenUtf8(text, expected.data(), room, expectedProduced);
    std::u16string out(room, u'\0');
    std::size_t produced = 0;
    const std::size_t done = WidenUtf8(text, out.data(), room, produced);
    ASSERT_EQ(done, expectedDone) << text.size() << " " << room;
    ASSERT_EQ(produced, expectedProduced) << text.size() << " " << room;
    ASSERT_EQ(out.substr(0, produced), expected.substr(0, produced)) << text.size();
  };
  const std::string around =
      "Съешь же ещё этих мягких французских булок, да выпей чаю. § ß Ω ӿ "
      "߿ "
      "Ёж\n";
  for (unsigned b = 0; b < 256; ++b) {
    for (std::size_t at = 0; at < around.size(); ++at) {
      std::string text = around;
      text[at] = static_cast<char>(b);
      check(text, text.size());
      if (testing::Test::HasFailure()) return;
    }
  }
  std::mt19937 rng(28);
  ForEveryLengthAndStart([&](std::size_t n) { return RandomText(rng, n, true); },
                         [&](std::string_view text) {
                           check(text, text.size());
                           check(text, text.size() / 2);
                           check(text, text.size() / 3 + 7);
                         });
  ForEveryLengthAndStart([&](std::size_t n) { return RandomText(rng, n, false); },
                         [&](std::string_view text) { check(text, text.size()); });
}

// Every unit at every place of a line of ASCII and letters, and random texts of units below
// U+0800 with now and then one above: the units done, the bytes written and the bytes.
TEST_P(ByteKernels, NarrowToUtf8WritesWhatThePlainLoopWrites) {
  const auto check = [](std::u16string_view text) {
    std::string expected(2 * text.size(), '\0');
    std::size_t expectedProduced = 0;
    const std::size_t expectedDone = plain::NarrowToUtf8(text, expected.data(), expectedProduced);
    std::string out(2 * text.size(), '\0');
    std::size_t produced = 0;
    const std::size_t done = NarrowToUtf8(text, out.data(), produced);
    ASSERT_EQ(done, expectedDone) << text.size();
    ASSERT_EQ(produced, expectedProduced) << text.size();
    ASSERT_EQ(out.substr(0, produced), expected.substr(0, produced)) << text.size();
  };
  ForEveryUnitInALine(check);
  std::mt19937 rng(29);
  const auto units = [&](std::size_t n, unsigned otherInEvery) {
    std::u16string text(n, u'\0');
    for (char16_t& u : text) {
      const unsigned r = rng();
      u = static_cast<char16_t>(r % otherInEvery == 0 ? r >> 16
                                : r % 2 == 0          ? 0x400 + (r >> 8) % 0x60
                                : r % 3 == 0          ? (r >> 8) % 0x800
                                                      : (r >> 8) & 0x7F);
    }
    return text;
  };
  for (const unsigned otherInEvery : {1000000u, 300u, 7u}) {
    ForEveryLengthAndStart([&](std::size_t n) { return units(n, otherInEvery); },
                           [&](std::u16string_view text) { check(text); });
  }
}

TEST_P(ByteKernels, InsertAfterBytesWritesWhatThePlainLoopWrites) {
  std::mt19937 rng(9);
  // Half the bytes matched: vectors both above and below the share where every byte is
  // written as a matched one.
  const std::vector<ByteSet> sets = {ByteSet{}, RandomSet(rng, 3), RandomSet(rng, 1),
                                     RandomSet(rng, 2)};
  const std::vector<std::string> betweens = {"", "c", "\xE3\xF3", std::string(kMaxBetween, 'x')};
  ForEachPiece(10, false, [&](std::string_view text) {
    for (const ByteSet& set : sets) {
      for (const std::string& between : betweens) {
        // Room for everything, and rooms that stop it at every kind of place.
        for (const std::size_t room : {text.size() * (between.size() + 2), text.size(),
                                       text.size() / 2 + 1, std::size_t{0}, std::size_t{17}}) {
          std::string expected(room, '\0');
          std::size_t expectedProduced = 0;
          const std::size_t expectedDone =
              plain::InsertAfterBytes(text, set, between, expected.data(), room, expectedProduced);
          std::string out(room, '\0');
          std::size_t produced = 0;
          const std::size_t done = InsertAfterBytes(text, set, between, out.data(), room, produced);
          ASSERT_EQ(done, expectedDone) << text.size() << " room " << room;
          ASSERT_EQ(produced, expectedProduced) << text.size() << " room " << room;
          ASSERT_EQ(out.substr(0, produced), expected.substr(0, produced)) << text.size();
        }
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Targets, ByteKernels, testing::ValuesIn(KernelTargets()),
                         KernelTargetName);

}  // namespace
}  // namespace slovokrut

/*
 * Checks the letter functions for code page 1251 against an alphabet spelled out by hand. The
 * table is turned into a lookup by byte, and the first test walks the whole byte range through it,
 * so what is not a letter is checked as strictly as what is. The next test goes the other way,
 * from place and case back to the byte.
 */
#include "core/text/letters.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace slovokrut {
namespace {

enum class Class { Vowel, Consonant, Sign };

// One row serves both cases of a letter, which share place and class. The codes are written out
// because they do not follow from the place: Ё is seventh at 0xA8, and Ж, the eighth, goes on at
// 0xC6 right after Е.
struct Letter {
  int position;
  unsigned char upper;
  unsigned char lower;
  Class cls;
};

// The alphabet written out letter by letter, independently of the tables under test.
constexpr std::array<Letter, 33> kAlphabet = {{
    {1, 0xC0, 0xE0, Class::Vowel},       // А
    {2, 0xC1, 0xE1, Class::Consonant},   // Б
    {3, 0xC2, 0xE2, Class::Consonant},   // В
    {4, 0xC3, 0xE3, Class::Consonant},   // Г
    {5, 0xC4, 0xE4, Class::Consonant},   // Д
    {6, 0xC5, 0xE5, Class::Vowel},       // Е
    {7, 0xA8, 0xB8, Class::Vowel},       // Ё
    {8, 0xC6, 0xE6, Class::Consonant},   // Ж
    {9, 0xC7, 0xE7, Class::Consonant},   // З
    {10, 0xC8, 0xE8, Class::Vowel},      // И
    {11, 0xC9, 0xE9, Class::Consonant},  // Й
    {12, 0xCA, 0xEA, Class::Consonant},  // К
    {13, 0xCB, 0xEB, Class::Consonant},  // Л
    {14, 0xCC, 0xEC, Class::Consonant},  // М
    {15, 0xCD, 0xED, Class::Consonant},  // Н
    {16, 0xCE, 0xEE, Class::Vowel},      // О
    {17, 0xCF, 0xEF, Class::Consonant},  // П
    {18, 0xD0, 0xF0, Class::Consonant},  // Р
    {19, 0xD1, 0xF1, Class::Consonant},  // С
    {20, 0xD2, 0xF2, Class::Consonant},  // Т
    {21, 0xD3, 0xF3, Class::Vowel},      // У
    {22, 0xD4, 0xF4, Class::Consonant},  // Ф
    {23, 0xD5, 0xF5, Class::Consonant},  // Х
    {24, 0xD6, 0xF6, Class::Consonant},  // Ц
    {25, 0xD7, 0xF7, Class::Consonant},  // Ч
    {26, 0xD8, 0xF8, Class::Consonant},  // Ш
    {27, 0xD9, 0xF9, Class::Consonant},  // Щ
    {28, 0xDA, 0xFA, Class::Sign},       // Ъ
    {29, 0xDB, 0xFB, Class::Vowel},      // Ы
    {30, 0xDC, 0xFC, Class::Sign},       // Ь
    {31, 0xDD, 0xFD, Class::Vowel},      // Э
    {32, 0xDE, 0xFE, Class::Vowel},      // Ю
    {33, 0xDF, 0xFF, Class::Vowel},      // Я
}};

struct Expected {
  int position;
  LetterCase letterCase;
  Class cls;
};

// Gives 66 entries, two for each of the 33 rows. A byte missing from the map is expected to be no
// letter.
std::map<unsigned char, Expected> ExpectedByCode() {
  std::map<unsigned char, Expected> byCode;
  for (const Letter& l : kAlphabet) {
    byCode[l.upper] = {l.position, LetterCase::Upper, l.cls};
    byCode[l.lower] = {l.position, LetterCase::Lower, l.cls};
  }
  return byCode;
}

TEST(Letters, EveryByteHasTheClassAndPlaceOfTheAlphabet) {
  const auto expected = ExpectedByCode();
  int vowels = 0;
  int consonants = 0;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
    const auto it = expected.find(c);
    if (it == expected.end()) {
      EXPECT_FALSE(IsVowel(c));
      EXPECT_FALSE(IsConsonant(c));
      EXPECT_EQ(AlphabetPosition(c), 0);
      EXPECT_FALSE(CaseOf(c).has_value());
      continue;
    }
    // For Ъ and Ь both comparisons expect false, so a sign must be neither vowel nor consonant,
    // yet still have a place and a case.
    EXPECT_EQ(IsVowel(c), it->second.cls == Class::Vowel);
    EXPECT_EQ(IsConsonant(c), it->second.cls == Class::Consonant);
    EXPECT_EQ(AlphabetPosition(c), it->second.position);
    EXPECT_EQ(CaseOf(c), it->second.letterCase);
    vowels += IsVowel(c);
    consonants += IsConsonant(c);
  }
  // Ten vowels and 21 consonants, in two cases each; the other 4 of the 66 bytes are the signs.
  EXPECT_EQ(vowels, 20);
  EXPECT_EQ(consonants, 42);
}

TEST(Letters, LetterAtIsTheInverseOfPositionAndCase) {
  for (const Letter& l : kAlphabet) {
    EXPECT_EQ(LetterAt(l.position, LetterCase::Upper), l.upper) << l.position;
    EXPECT_EQ(LetterAt(l.position, LetterCase::Lower), l.lower) << l.position;
  }
}

TEST(Letters, LatinLookalikesBelongToNoClass) {
  for (const unsigned char c : {'a', 'e', 'o', 'A', 'E', 'O', 'y', 'k'}) {
    EXPECT_FALSE(IsVowel(c)) << c;
    EXPECT_FALSE(IsConsonant(c)) << c;
  }
}

}  // namespace
}  // namespace slovokrut

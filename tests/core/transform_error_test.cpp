/*
 * Checks how a refusal is put into words for the user. RefusalWords sets the line and the column
 * or byte before the error's own message, and CharacterCountPhrase picks the Russian noun form
 * that agrees with a number. Both are driven by tables of expected phrases.
 */
#include "core/words/transform_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/utf8.h"

namespace slovokrut {
namespace {

// The error is held by pointer so that a derived one such as InvalidUtf8 keeps its type, and with
// it its own wording of the place; a TransformError held by value would slice it.
struct Place {
  const char* name;
  std::shared_ptr<TransformError> error;
  std::size_t line;
  const char* words;
};

void PrintTo(const Place& c, std::ostream* os) { *os << c.name; }

class RefusalWordsCases : public testing::TestWithParam<Place> {};

TEST_P(RefusalWordsCases, PutThePlaceBeforeWhatIsWrong) {
  EXPECT_EQ(RefusalWords(*GetParam().error, GetParam().line), GetParam().words);
}

// Zero stands for an unknown line or column, and a column without a line is dropped. InvalidUtf8
// holds an offset counted from 0 while the message counts from 1, so offset 4 reads as "байт 5".
INSTANTIATE_TEST_SUITE_P(
    Places, RefusalWordsCases,
    testing::Values(
        Place{"NoLine", std::make_shared<TransformError>("не так"), 0, "не так"},
        Place{"NoLineButAColumn", std::make_shared<TransformError>("не так", 0, 3), 0, "не так"},
        Place{"Line", std::make_shared<TransformError>("не так"), 12, "строка 12: не так"},
        Place{"LineAndColumn", std::make_shared<TransformError>("не так", 0, 7), 2,
              "строка 2, столбец 7: не так"},
        Place{"NotUtf8NamesTheByte", std::make_shared<InvalidUtf8>(4, 0xFF), 3,
              "строка 3, байт 5: неверная последовательность UTF-8 (0xFF)"},
        Place{"OutOfMemory", std::make_shared<OutOfMemory>(), 0,
              "не хватает памяти для такого длинного текста"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a line argument the line stored in the error is used: 4 here, with column 2.
TEST(RefusalWords, TakesTheLineTheRefusalNames) {
  EXPECT_EQ(RefusalWords(TransformError("не так", 4, 2)), "строка 4, столбец 2: не так");
  EXPECT_EQ(RefusalWords(TransformError("не так")), "не так");
}

struct Count {
  std::size_t count;
  const char* phrase;
};

void PrintTo(const Count& c, std::ostream* os) { *os << c.count; }

class CharacterCountCases : public testing::TestWithParam<Count> {};

TEST_P(CharacterCountCases, AgreesWithTheNumber) {
  EXPECT_EQ(CharacterCountPhrase(GetParam().count), GetParam().phrase);
}

// The last digit chooses the form: 1 takes "символ", 2 to 4 take "символа", the rest "символов".
// Numbers ending in 11 to 14 go against it and take "символов", hence 111, 112 and 1011 beside 101
// and 1004. The number is also the test's name, so a count may appear only once.
INSTANTIATE_TEST_SUITE_P(Counts, CharacterCountCases,
                         testing::Values(Count{0, "0 символов"}, Count{1, "1 символ"},
                                         Count{2, "2 символа"}, Count{4, "4 символа"},
                                         Count{5, "5 символов"}, Count{11, "11 символов"},
                                         Count{12, "12 символов"}, Count{14, "14 символов"},
                                         Count{19, "19 символов"}, Count{21, "21 символ"},
                                         Count{22, "22 символа"}, Count{25, "25 символов"},
                                         Count{101, "101 символ"}, Count{111, "111 символов"},
                                         Count{112, "112 символов"}, Count{1004, "1004 символа"},
                                         Count{1011, "1011 символов"}),
                         [](const auto& info) { return std::to_string(info.param.count); });

}  // namespace
}  // namespace slovokrut

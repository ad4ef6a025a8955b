/*
 * Runs whole lists of lines through the insertion and substitution games and through their
 * decodings. TransformLines takes a line from its source, loads it into a fixed buffer, applies
 * the transform and hands the result to a sink; DecodeLines follows the same path without the
 * length limit on lines. The tests fix the order of lines, the limits of 499 bytes for a line and
 * 19 for a syllable, and the line and column a refusal names. The syllable buffer is shared state
 * that outlives a call, and some tests read it directly.
 */
#include "core/window/transform_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/window/capacity_exceeded.h"
#include "core/window/line_buffers.h"
#include "core/words/transform_error.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut::window {
namespace {

// What one run over a list produced: the lines the sink received, and the trace of all of them
// joined together.
struct Batch {
  std::vector<std::string> lines;
  std::string trace;
};

Batch InsertAll(const std::vector<std::string>& lines, std::string_view syllable,
                InsertMode mode = InsertMode::VowelTemplate) {
  Batch run;
  // The trace callback and the sink both write into run by reference, which holds because they are
  // used only during this call. The sink gets a view, so each line is copied before the next one
  // is handled.
  TransformLines(LineList(lines), syllable,
                 Insertion(mode, [&run](std::string_view pieces) { run.trace += pieces; }),
                 [&run](std::string_view line) { run.lines.emplace_back(line); });
  return run;
}

// A substitution needs no syllable, so nullopt is passed and the syllable buffer is not loaded.
std::vector<std::string> SubstituteAll(const std::vector<std::string>& lines, SubstituteMode mode) {
  std::vector<std::string> out;
  TransformLines(LineList(lines), std::nullopt, Substitution(mode),
                 [&out](std::string_view line) { out.emplace_back(line); });
  return out;
}

// A source whose line count is only known at the moment it is asked.
class CountingSource : public LineSource {
 public:
  std::size_t Count() const override {
    ++counts;
    return 3;
  }
  std::string Line(std::size_t index) const override { return std::string(index + 1, 'x'); }
  // Count() is const in the interface, so the counter has to be mutable to record the calls.
  mutable int counts = 0;
};

// With an empty source neither the transform nor the sink may be called, even though a syllable is
// given.
TEST(TransformLines, NoLinesNeverTransforms) {
  bool applied = false;
  bool sunk = false;
  TransformLines(
      LineList({}), "гу",
      [&applied](char*, std::size_t length, std::size_t) {
        applied = true;
        return length;
      },
      [&sunk](std::string_view) { sunk = true; });
  EXPECT_FALSE(applied);
  EXPECT_FALSE(sunk);
}

// VowelTemplate puts the syllable after each vowel with its last letter replaced by that vowel:
// "ая" with "гу" gives ага and ягя. The trace gains a space and the letter for each match, so the
// empty line and "123" add nothing to it.
TEST(TransformLines, EveryLineReachesTheSinkInOrderEmptyOnesToo) {
  const Batch run = InsertAll({Cp1251Of("наша"), "", Cp1251Of("ая"), "123"}, Cp1251Of("гу"));
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(Utf8Of(run.lines[0]), "нагашага");
  EXPECT_EQ(run.lines[1], "");
  EXPECT_EQ(Utf8Of(run.lines[2]), "агаягя");
  EXPECT_EQ(run.lines[3], "123");
  EXPECT_EQ(Utf8Of(run.trace), " а а а я");
}

// The 400 letters of the first line must not show through behind the shorter second one, neither
// for an insertion nor for a substitution.
TEST(TransformLines, AShortLineAfterALongOneKeepsNothingOfIt) {
  const std::string longLine(400, 'z');
  const Batch run = InsertAll({longLine, Cp1251Of("да")}, Cp1251Of("гу"));
  EXPECT_EQ(Utf8Of(run.lines[1]), "дага");
  const auto swapped = SubstituteAll({longLine, "q"}, SubstituteMode::AlphabetReverse);
  EXPECT_EQ(swapped[1], "q");
}

TEST(TransformLines, CountIsAskedBeforeEveryLine) {
  CountingSource source;
  std::vector<std::string> out;
  TransformLines(source, std::nullopt, Substitution(SubstituteMode::PairSwap),
                 [&out](std::string_view line) { out.emplace_back(line); });
  EXPECT_EQ(out, (std::vector<std::string>{"x", "xx", "xxx"}));
  // Three calls come before the three lines, and a fourth ends the loop.
  EXPECT_EQ(source.counts, 4);
}

// Nineteen bytes and the terminator take 20 places, so the zero belongs at index 19. VowelEcho
// repeats the vowel after the whole syllable, hence the expected а, syllable, а.
TEST(TransformLines, ASyllableOfNineteenBytesIsStillTerminated) {
  const std::string syllable(19, 'q');
  const Batch run = InsertAll({Cp1251Of("а")}, syllable, InsertMode::VowelEcho);
  EXPECT_EQ(run.lines[0], Cp1251Of("а") + syllable + Cp1251Of("а"));
  EXPECT_EQ(SyllableBuffer[19], '\0');
}

// The first call leaves "zz" in the buffer, and the substitution after it must not clear or
// overwrite it.
TEST(TransformLines, SubstitutionLeavesTheSyllableBufferAlone) {
  InsertAll({Cp1251Of("а")}, "zz");
  SubstituteAll({Cp1251Of("абв")}, SubstituteMode::AlphabetReverse);
  EXPECT_STREQ(SyllableBuffer, "zz");
}

// A zero byte is one more character of its line, which the line's length ends.
TEST(TransformLines, AZeroByteIsOneMoreCharacterOfTheLine) {
  // Built by count because a string made from the literal "\0" would be empty.
  const std::string zero(1, '\0');
  const auto out =
      SubstituteAll({Cp1251Of("аб") + zero + Cp1251Of("вг"), zero, Cp1251Of("а") + zero},
                    SubstituteMode::AlphabetReverse);
  EXPECT_EQ(out, (std::vector<std::string>{Cp1251Of("яю") + zero + Cp1251Of("эь"), zero,
                                           Cp1251Of("я") + zero}));
  const Batch run = InsertAll({Cp1251Of("туман") + zero + Cp1251Of("туман")}, Cp1251Of("гу"));
  EXPECT_EQ(run.lines,
            std::vector<std::string>{Cp1251Of("тугумаган") + zero + Cp1251Of("тугумаган")});
  EXPECT_EQ(Utf8Of(run.trace), " у а у а");
}

// The limit goes by the line's length, not by where a zero stands: 499 zero bytes pass and 500 are
// refused.
TEST(TransformLines, ALineOfZeroBytesAlonePassesWhole) {
  const std::string zeros(499, '\0');
  EXPECT_EQ(InsertAll({zeros}, Cp1251Of("гу")).lines, std::vector<std::string>{zeros});
  EXPECT_THROW(InsertAll({zeros + '\0'}, Cp1251Of("гу")), CapacityExceeded);
}

// One row of the limit table; if message is empty, delivered is not compared, and the sink must
// receive every line.
struct Refusal {
  const char* name;
  std::vector<std::string> lines;
  std::string syllable;
  std::size_t delivered;  // lines that reach the sink before the refusal
  const char* message;    // empty: no refusal
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, NamesTheLineAndTheLimit) {
  const Refusal& r = GetParam();
  std::vector<std::string> out;
  // Wrapped in a lambda so that the same call can be expected to succeed in one branch and to
  // throw in the other.
  auto run = [&] {
    TransformLines(LineList(r.lines), r.syllable, Insertion(InsertMode::VowelEcho),
                   [&out](std::string_view line) { out.emplace_back(line); });
  };
  if (std::strlen(r.message) == 0) {
    EXPECT_NO_THROW(run());
    EXPECT_EQ(out.size(), r.lines.size());
    return;
  }
  try {
    run();
    FAIL() << "no refusal";
  } catch (const TransformError& e) {
    EXPECT_STREQ(e.what(), r.message);
    // Lines count from 1 and those before the refused one have been delivered, so its number is
    // delivered + 1. Column 0 says that the refusal concerns the line as a whole.
    EXPECT_EQ(e.line(), r.delivered + 1);
    EXPECT_EQ(e.column(), 0u);
  }
  EXPECT_EQ(out.size(), r.delivered);
}

// With "q" in VowelEcho each vowel grows by two bytes.
const std::string kVowel = Cp1251Of("а");

// Growth is judged by the finished length: 496 letters and a vowel make 497 bytes, and 2 more give
// 499, which fits; with 497 letters the line still loads at 498 but would end at 500. The two
// messages tell a line too long on arrival from one that outgrows the buffer. A syllable of 20 is
// refused at the first line, so with no lines it is not refused at all.
INSTANTIATE_TEST_SUITE_P(
    Limits, Refusals,
    testing::Values(
        Refusal{"line_of_499_fits", {std::string(499, 'x')}, "q", 1, ""},
        Refusal{"line_of_500_refused",
                {"ok", std::string(500, 'x')},
                "q",
                1,
                "в ней 500 символов, а помещается не больше 499"},
        Refusal{"growth_to_499_fits", {std::string(496, 'x') + kVowel}, "q", 1, ""},
        Refusal{"growth_to_500_refused",
                {"a", "b", std::string(497, 'x') + kVowel},
                "q",
                2,
                "после преобразования в строке было бы 500 символов, а помещается не больше 499"},
        Refusal{"syllable_of_20_refused",
                {"x"},
                std::string(20, 'q'),
                0,
                "слог «qqqqqqqqqqqqqqqqqqqq» длиннее 19 символов: укоротите его"},
        Refusal{
            "syllable_far_past_the_limit_quoted_by_its_start",
            {"x"},
            std::string(41, 'q'),
            0,
            "слог «qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq…» длиннее 19 символов: укоротите его"},
        Refusal{"syllable_never_read_without_lines", {}, std::string(20, 'q'), 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of InsertAll and SubstituteAll; pass nullopt as the syllable for a substitution.
std::vector<std::string> DecodeAll(const std::vector<std::string>& lines,
                                   std::optional<std::string_view> syllable,
                                   const Decoding& decoding) {
  std::vector<std::string> out;
  DecodeLines(LineList(lines), syllable, decoding,
              [&out](std::string_view line) { out.emplace_back(line); });
  return out;
}

// Each game encodes the lines and its own decoding must give them back, the empty line included.
// An insertion is decoded with the syllable and mode that made it.
TEST(TransformLines, DecodingUndoesEveryGame) {
  const std::vector<std::string> lines = {Cp1251Of("наша Ёлка"), "",
                                          Cp1251Of("Съешь эти булки, Ъ и Ь")};
  for (const InsertMode mode :
       {InsertMode::VowelTemplate, InsertMode::VowelEcho, InsertMode::ConsonantEcho}) {
    const std::vector<std::string> encoded = InsertAll(lines, Cp1251Of("гу"), mode).lines;
    EXPECT_EQ(DecodeAll(encoded, Cp1251Of("гу"), InsertionDecoding(mode)), lines)
        << static_cast<int>(mode);
  }
  // Under the pair tables Э and Е both come back as Е.
  const std::vector<std::string> withE = {lines[0], lines[1], Cp1251Of("Съешь ети булки, Ъ и Ь")};
  for (const SubstituteMode mode : {SubstituteMode::PairSwap, SubstituteMode::AlphabetReverse,
                                    SubstituteMode::VowelSwap, SubstituteMode::ConsonantSwap}) {
    const bool pairs = mode == SubstituteMode::PairSwap || mode == SubstituteMode::VowelSwap;
    EXPECT_EQ(DecodeAll(SubstituteAll(lines, mode), std::nullopt, SubstitutionDecoding(mode)),
              pairs ? withE : lines)
        << static_cast<int>(mode);
  }
}

// A decoding works in the line's own storage: a line far past LineBuffer decodes whole, a
// zero byte inside it included.
TEST(DecodeLines, TakesLinesOfAnyLength) {
  const std::string zero(1, '\0');
  std::string line;
  std::string encoded;
  // Each round adds 7 bytes to the plain line and 11 to the encoded one, so the encoded line
  // reaches 55,000 bytes against the 499 an encoding takes.
  for (int i = 0; i < 5000; ++i) {
    line += Cp1251Of("туман ") + zero;
    encoded += Cp1251Of("тугумаган ") + zero;
  }
  EXPECT_EQ(DecodeAll({encoded, Cp1251Of("иги легес")}, Cp1251Of("гу"),
                      InsertionDecoding(InsertMode::VowelTemplate)),
            (std::vector<std::string>{line, Cp1251Of("и лес")}));
  // Алф.Инверт is its own inverse.
  const Decoding reverse = SubstitutionDecoding(SubstituteMode::AlphabetReverse);
  const std::vector<std::string> once = DecodeAll({line}, std::nullopt, reverse);
  ASSERT_EQ(once[0].size(), line.size());
  // Without this check a decoding that did nothing would also pass the round trip below.
  EXPECT_NE(once[0], line);
  EXPECT_EQ(DecodeAll(once, std::nullopt, reverse)[0], line);
}

// Lines may be of any length in a decoding, but the syllable still goes through its fixed buffer,
// so 20 bytes are too many.
TEST(DecodeLines, RefusesASyllablePastItsBufferAtTheFirstLine) {
  try {
    DecodeAll({Cp1251Of("а")}, std::string(20, 'q'), InsertionDecoding(InsertMode::VowelEcho));
    FAIL() << "no refusal";
  } catch (const CapacityExceeded& e) {
    EXPECT_EQ(e.text(), CapacityExceeded::Text::Syllable);
    EXPECT_EQ(e.line(), 1u);
  }
}

// In the second line the vowel at column 2 is followed by ш where the inserted г should stand, so
// the line cannot have come from this game. The first line has already reached the sink by then.
TEST(DecodeLines, ADecodingRefusalNamesTheLineAndTheColumn) {
  std::vector<std::string> out;
  try {
    DecodeLines(LineList({Cp1251Of("нагашага"), Cp1251Of("наша")}), Cp1251Of("гу"),
                InsertionDecoding(InsertMode::VowelTemplate),
                [&out](std::string_view line) { out.emplace_back(line); });
    FAIL() << "no refusal";
  } catch (const TransformError& e) {
    EXPECT_EQ(e.line(), 2u);
    EXPECT_EQ(e.column(), 2u);
    EXPECT_NE(std::string(e.what()).find("«а»"), std::string::npos) << e.what();
  }
  EXPECT_EQ(out.size(), 1u);
}

TEST(InsertInText, IsOnePassOverOneTextThatHandsBackTheStep) {
  std::string trace;
  const InsertedText out = InsertInText(Cp1251Of("наша"), Cp1251Of("гу"), InsertMode::VowelTemplate,
                                        [&trace](std::string_view p) { trace += p; });
  EXPECT_EQ(Utf8Of(out.text), "нагашага");
  EXPECT_EQ(Utf8Of(trace), " а а");
  // The step depends on the syllable and the mode, not on the text: 2 for "гу" as a template, 0
  // for an empty one, and 3 in VowelEcho, where the repeated vowel counts too, even though the
  // text is empty.
  EXPECT_EQ(out.step, 2u);
  EXPECT_EQ(InsertInText(Cp1251Of("наша"), "", InsertMode::VowelTemplate).step, 0u);
  EXPECT_EQ(InsertInText("", Cp1251Of("гу"), InsertMode::VowelEcho).step, 3u);
}

// The text is loaded before the syllable, so a text too long is the refusal even when the
// syllable is too long as well.
TEST(InsertInText, RefusesTheTextBeforeTheSyllable) {
  try {
    InsertInText(std::string(500, 'x'), std::string(20, 'q'), InsertMode::VowelTemplate);
    FAIL() << "no refusal";
  } catch (const CapacityExceeded& e) {
    EXPECT_EQ(e.text(), CapacityExceeded::Text::Line);
    EXPECT_EQ(e.line(), 1u);
  }
  // With a text that fits, the syllable is reached and refused in its turn.
  EXPECT_THROW(InsertInText("x", std::string(20, 'q'), InsertMode::VowelTemplate),
               CapacityExceeded);
}

}  // namespace
}  // namespace slovokrut::window

// The window's TransformLines in every insertion and substitution mode, over arbitrary bytes
// for the lines and the syllable (zero bytes are characters like any other), against a model that
// does what the table of modes says with a plain loop over a std::string. The core either gives the
// model's result or refuses with TransformError exactly when the line, the syllable or the grown
// result would not fit; the preview's InsertInText hands back the model's step. Every result
// decodes back to its line (Э to Е where the pair tables send it there), and a line decoded as if
// it were an insertion is either refused at a matched letter or is the text whose insertion it is.
//
// Input: a mode byte; for an insertion the syllable; a line count; the lines. A text is a
// length byte, its bytes and a count of bytes that repeat them, so lengths far past both
// buffers, and exactly at their edges, take only a few bytes to describe.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/games/insert_syllable.h"
#include "core/window/transform_lines.h"
#include "core/words/transform_error.h"
#include "tests/fuzz/expect.h"
#include "tests/fuzz/fuzz_input.h"

namespace slovokrut::fuzz {

using namespace slovokrut::window;
namespace {

constexpr std::size_t kLongestLine = 499;
constexpr std::size_t kLongestSyllable = 19;

// Code page 1251 of the Russian letters in a UTF-8 literal; nothing else may appear in one.
std::string Cyrillic(std::u8string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); i += 2) {
    const char32_t c = (char32_t(utf8[i] & 0x1F) << 6) | char32_t(utf8[i + 1] & 0x3F);
    if (c == U'Ё') {
      out += '\xA8';
    } else if (c == U'ё') {
      out += '\xB8';
    } else {
      out += static_cast<char>(0xC0 + (c - U'А'));
    }
  }
  return out;
}

const std::string kUpper = Cyrillic(u8"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const std::string kLower = Cyrillic(u8"абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const std::string kVowels = Cyrillic(u8"аеёиоуыэюяАЕЁИОУЫЭЮЯ");
const std::string kConsonants = Cyrillic(u8"бвгджзйклмнпрстфхцчшщБВГДЖЗЙКЛМНПРСТФХЦЧШЩ");

using Table = std::map<char, char>;

// Both cases of a lower-case letter, by its place in the alphabet.
char UpperOf(char lower) { return kUpper[kLower.find(lower)]; }

void Swap(Table& t, std::u8string_view pairs) {
  const std::string p = Cyrillic(pairs);
  for (std::size_t i = 0; i < p.size(); i += 2) {
    t[p[i]] = p[i + 1];
    t[p[i + 1]] = p[i];
    t[UpperOf(p[i])] = UpperOf(p[i + 1]);
    t[UpperOf(p[i + 1])] = UpperOf(p[i]);
  }
}

Table VowelTable() {
  Table t;
  Swap(t, u8"аяоёуюыи");
  const std::string oneWay = Cyrillic(u8"эе");
  t[oneWay[0]] = oneWay[1];
  t[UpperOf(oneWay[0])] = UpperOf(oneWay[1]);
  return t;
}

Table ConsonantTable() {
  Table t;
  Swap(t, u8"бщвшгчдцжхзфктлсмрнпъь");
  return t;
}

Table ReverseTable() {
  Table t;
  for (std::size_t p = 0; p < kLower.size(); ++p) {
    t[kLower[p]] = kLower[kLower.size() - 1 - p];
    t[kUpper[p]] = kUpper[kUpper.size() - 1 - p];
  }
  return t;
}

Table PairTable() {
  Table t = VowelTable();
  t.merge(ConsonantTable());
  return t;
}

struct Mode {
  std::optional<InsertMode> insert;
  SubstituteMode substitute = SubstituteMode::PairSwap;
};

// One line as the table of modes says, and the trace the insertion leaves.
std::string Model(const Mode& mode, const std::string& line, const std::string& syllable,
                  std::string& trace) {
  std::string out;
  if (!mode.insert) {
    static const std::map<SubstituteMode, Table> tables = {
        {SubstituteMode::PairSwap, PairTable()},
        {SubstituteMode::AlphabetReverse, ReverseTable()},
        {SubstituteMode::VowelSwap, VowelTable()},
        {SubstituteMode::ConsonantSwap, ConsonantTable()},
    };
    const Table& table = tables.at(mode.substitute);
    for (const char c : line) {
      const auto it = table.find(c);
      out += it == table.end() ? c : it->second;
    }
    return out;
  }
  const std::string& matched = *mode.insert == InsertMode::ConsonantEcho ? kConsonants : kVowels;
  for (const char c : line) {
    out += c;
    if (matched.find(c) == std::string::npos) continue;
    trace += ' ';
    trace += c;
    if (*mode.insert == InsertMode::VowelTemplate) {
      // The syllable's last letter stands for the vowel; an empty syllable leaves it alone.
      if (syllable.empty()) continue;
      out += syllable.substr(0, syllable.size() - 1);
    } else {
      out += syllable;
    }
    out += c;
  }
  return out;
}

std::size_t ModelStep(InsertMode mode, const std::string& syllable) {
  const std::size_t n = syllable.size();
  return mode == InsertMode::VowelTemplate ? n : n + 1;
}

// Э and э as the pair tables leave them when run backwards.
std::string WithoutE(std::string text) {
  const std::string e = Cyrillic(u8"ЭэЕе");
  for (char& c : text) {
    if (c == e[0]) c = e[2];
    if (c == e[1]) c = e[3];
  }
  return text;
}

void CheckRoundTrip(const Mode& mode, const std::string& syllable, const std::string& line,
                    std::string encoded) {
  if (mode.insert) {
    try {
      encoded.resize(InsertionDecode(encoded.data(), encoded.size(), syllable, *mode.insert));
    } catch (const TransformError& e) {
      Fail("the insertion of " + Hex(line) + " is refused at column " + std::to_string(e.column()));
    }
    if (encoded != line) Fail("decoded " + Hex(encoded) + ", expected " + Hex(line));
    return;
  }
  const SubstitutionTable& inverse = InverseTable(mode.substitute);
  for (char& c : encoded) c = static_cast<char>(inverse[static_cast<unsigned char>(c)]);
  const bool losesE =
      mode.substitute == SubstituteMode::PairSwap || mode.substitute == SubstituteMode::VowelSwap;
  const std::string expected = losesE ? WithoutE(line) : line;
  if (encoded != expected) Fail("decoded " + Hex(encoded) + ", expected " + Hex(expected));
}

// Any text, decoded as an insertion: refused at a matched letter, or the insertion of what it
// decodes to.
void CheckDecodeAnything(InsertMode mode, const std::string& syllable, const std::string& text) {
  std::string decoded = text;
  try {
    decoded.resize(InsertionDecode(decoded.data(), decoded.size(), syllable, mode));
  } catch (const TransformError& e) {
    Expect(e.column() >= 1 && e.column() <= text.size(), "a refusal names a column of the text");
    Expect(IsMatched(static_cast<unsigned char>(text[e.column() - 1]), mode),
           "a refusal names a matched letter");
    Expect(decoded == text, "a refused text is left as it was");
    return;
  }
  std::string buffer = decoded;
  buffer.resize(text.size() + 1);
  const std::size_t length =
      window::InsertSyllable(buffer.data(), decoded.size(), buffer.size(), syllable, mode).length;
  buffer.resize(length);
  if (buffer != text)
    Fail("decoded " + Hex(text) + " to " + Hex(decoded) + ", which inserts to " + Hex(buffer));
}

void CheckRun(const Mode& mode, const std::optional<std::string>& syllable,
              const std::vector<std::string>& lines) {
  std::vector<std::string> results;
  std::string trace;
  const Transformation transform =
      mode.insert ? Insertion(*mode.insert, [&trace](std::string_view p) { trace += p; })
                  : Substitution(mode.substitute);
  std::size_t refusedLine = 0;
  try {
    TransformLines(LineList(lines), syllable, transform,
                   [&results](std::string_view line) { results.emplace_back(line); });
  } catch (const TransformError& e) {
    refusedLine = e.line();
    Expect(*e.what() != '\0', "a refusal has a message");
  }

  const std::string modelSyllable = syllable.value_or(std::string());
  std::string modelTrace;
  std::size_t expectedRefusal = 0;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > kLongestLine || (syllable && syllable->size() > kLongestSyllable)) {
      expectedRefusal = i + 1;
      break;
    }
    std::string lineTrace;
    std::string out = Model(mode, lines[i], modelSyllable, lineTrace);
    if (out.size() > kLongestLine) {
      expectedRefusal = i + 1;
      break;
    }
    modelTrace += lineTrace;
    expected.push_back(std::move(out));
  }

  if (refusedLine != expectedRefusal) {
    Fail("refused at line " + std::to_string(refusedLine) + ", expected " +
         std::to_string(expectedRefusal) + " (0: no refusal)");
  }
  Expect(results.size() == expected.size(), "one result per line before any refusal");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (results[i] != expected[i]) {
      Fail("line " + std::to_string(i + 1) + ": got " + Hex(results[i]) + ", expected " +
           Hex(expected[i]) + " from " + Hex(lines[i]) + " with syllable " +
           Hex(syllable.value_or("")));
    }
  }
  if (trace != modelTrace) Fail("trace " + Hex(trace) + ", expected " + Hex(modelTrace));
  for (std::size_t i = 0; i < results.size(); ++i) {
    CheckRoundTrip(mode, modelSyllable, lines[i], results[i]);
  }
}

// The one-line preview takes the same path for a single text, the line loaded first.
void CheckText(const Mode& mode, const std::string& syllable, const std::string& text) {
  std::string trace;
  std::optional<InsertedText> result;
  try {
    result =
        InsertInText(text, syllable, *mode.insert, [&trace](std::string_view p) { trace += p; });
  } catch (const TransformError& e) {
    Expect(e.line() == 1, "the preview's refusal names line 1");
  }
  const std::string& modelSyllable = syllable;
  std::string modelTrace;
  std::optional<std::string> expected;
  if (text.size() <= kLongestLine && syllable.size() <= kLongestSyllable) {
    std::string out = Model(mode, text, modelSyllable, modelTrace);
    if (out.size() <= kLongestLine) expected = std::move(out);
  }
  const std::optional<std::string> got =
      result ? std::optional<std::string>(result->text) : std::nullopt;
  if (got != expected) {
    Fail("preview of " + Hex(text) + ": got " + (got ? Hex(*got) : "a refusal") + ", expected " +
         (expected ? Hex(*expected) : "a refusal"));
  }
  if (!expected) return;
  Expect(trace == modelTrace, "the preview's trace");
  if (result->step != ModelStep(*mode.insert, modelSyllable)) {
    Fail("step " + std::to_string(result->step) + ", expected " +
         std::to_string(ModelStep(*mode.insert, modelSyllable)));
  }
}

}  // namespace
}  // namespace slovokrut::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slovokrut;
  using namespace slovokrut::fuzz;
  FuzzInput in(data, size);

  Mode mode;
  std::optional<std::string> syllable;
  const int selector = in.Byte() % 7;
  if (selector < 3) {
    mode.insert = static_cast<InsertMode>(selector + 1);
    syllable = in.Repeated(in.Byte() % 32);
  } else {
    mode.substitute = static_cast<SubstituteMode>(selector - 2);
  }
  std::vector<std::string> lines(in.Byte() % 5);
  for (std::string& line : lines) line = in.Repeated(in.Word() % 1024);

  CheckRun(mode, syllable, lines);
  if (mode.insert) {
    if (!lines.empty()) CheckText(mode, *syllable, lines.front());
    for (const std::string& line : lines) {
      CheckDecodeAnything(*mode.insert, *syllable, line);
    }
  }
  return 0;
}

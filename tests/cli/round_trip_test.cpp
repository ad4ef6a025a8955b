// Decoding what a mode encoded gives the text back, for every mode, syllable and encoding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"

namespace slovokrut::test {
namespace {

// One round trip to run: the tests build both command lines from it, so encoding and decoding
// share the mode and the syllable.
struct Setting {
  std::string mode;
  std::string syllable;  // unused by the substitution modes
  // Kept apart from the syllable because an empty one is a case of its own and is still passed as
  // -s "".
  bool hasSyllable;
};

// GoogleTest takes only letters, digits and underscores here, so pair-swap at index 33 becomes
// pair_swap_33. The index keeps names unique where settings differ only by syllable.
std::string Name(const Setting& s, std::size_t index) {
  std::string name = s.mode + "_" + std::to_string(index);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// Under the pair swaps Э becomes Е, which decodes to Е; those modes get texts without Э.
bool LosesE(const std::string& mode) { return mode == "pair-swap" || mode == "vowel-swap"; }

std::vector<std::string> Args(const Setting& s, bool decode, const std::string& encoding) {
  std::vector<std::string> args = {s.mode, "-e", encoding};
  if (s.hasSyllable) args.insert(args.end(), {"-s", s.syllable});
  if (decode) args.push_back("-d");
  return args;
}

const std::string kVaried =
    "Съешь же ещё этих мягких французских булок, да выпей чаю!\n"
    "ЁЖИК, Ёлка и ёлка; ЙОГУРТ й ъ Ъ ь Ь ы Ы\r\n"
    "\n"
    "Hello, World 2024: 3 + 4 = 7 — «цитата» … № 5 € ‰\n"
    "внешние: ☺ 日本 🙂 ї ґ \xC2\x98 é\n"
    "аааяяя оёоё уюую ыиыи ееее бвгджзклмнпрстфхцчшщ\n"
    "последняя строка без перевода";

std::string WithoutE(std::string text) {
  // Both letters become a capital Е, which contains neither, so searching from the start each time
  // still ends. The change of case is harmless: the result is the input and the expected text
  // alike.
  for (const std::string e : {"Э", "э"}) {
    for (std::size_t at; (at = text.find(e)) != std::string::npos;) text.replace(at, e.size(), "Е");
  }
  return text;
}

// Every byte but the letters the pair swaps do not give back, in a scrambled order.
std::string AllBytes(bool withoutE) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    // 73 is odd, so it shares no factor with 256 and each byte comes exactly once: 41, 114, 187, 4
    // and so on.
    const auto b = static_cast<unsigned char>((i * 73 + 41) % 256);
    // Э and э in code page 1251.
    if (withoutE && (b == 0xDD || b == 0xFD)) continue;
    bytes += static_cast<char>(b);
  }
  return bytes;
}

class RoundTrip : public ::testing::TestWithParam<Setting> {};

TEST_P(RoundTrip, Utf8TextComesBack) {
  const Setting& s = GetParam();
  const std::string text = LosesE(s.mode) ? WithoutE(kVaried) : kVaried;
  const CliResult encoded = RunCli(Args(s, false, "utf-8"), text);
  ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
  // A mode that changed nothing would also pass the round trip. Template with an empty syllable is
  // exempt from this check.
  if (s.mode != "template" || !s.syllable.empty()) {
    EXPECT_NE(encoded.out, text);
  }
  const CliResult decoded = RunCli(Args(s, true, "utf-8"), encoded.out);
  ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
  EXPECT_EQ(decoded.out, text);
}

TEST_P(RoundTrip, EveryCp1251ByteComesBack) {
  const Setting& s = GetParam();
  // The scrambled bytes hold CR and LF too, so they break into lines at odd places. The last one
  // is 0xE0, which leaves the input without a final line break.
  const std::string text =
      AllBytes(LosesE(s.mode)) + "\n" + Cp1251Of("Ёлка") + "\r\n" + AllBytes(LosesE(s.mode));
  const CliResult encoded = RunCli(Args(s, false, "cp1251"), text);
  ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
  const CliResult decoded = RunCli(Args(s, true, "cp1251"), encoded.out);
  ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
  EXPECT_EQ(decoded.out, text);
}

std::vector<Setting> Settings() {
  std::vector<Setting> settings;
  for (const char* mode : {"template", "vowel-echo", "consonant-echo"}) {
    for (const char* syllable : {"гу", "", "с", "г", "ст", "а", "ау", "бд", "Ёё", "x1 ", "ага"}) {
      settings.push_back({mode, syllable, true});
    }
  }
  for (const char* mode : {"pair-swap", "atbash", "vowel-swap", "consonant-swap"}) {
    settings.push_back({mode, "", false});
  }
  return settings;
}

INSTANTIATE_TEST_SUITE_P(Cli, RoundTrip, ::testing::ValuesIn(Settings()),
                         [](const auto& info) { return Name(info.param, info.index); });

}  // namespace
}  // namespace slovokrut::test

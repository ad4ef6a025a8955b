// Decoding in pieces, straight in UTF-8 or code page 1251, against the decoding of a whole
// code page 1251 text: the same text, or a refusal at the same letter in the same words; on
// every vector target, long texts, and texts that stop being UTF-8, against the plain decoder.

#include "core/games/insertion_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/text/cp1251.h"
#include "core/text/utf8.h"
#include "tests/core/kernel_target_param.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

struct Decoded {
  std::string text;                    // UTF-8
  std::optional<std::string> refusal;  // the message, with its column
  bool operator==(const Decoded&) const = default;
};

std::string Words(const TransformError& e) { return std::to_string(e.column()) + ": " + e.what(); }

// The reference: the whole text through InsertionDecode in the code page.
Decoded Whole(const std::string& utf8, const std::string& syllable, InsertMode mode) {
  Cp1251Text text;
  Utf8ToCp1251(utf8, text);
  try {
    text.bytes.resize(
        InsertionDecode(text.bytes.data(), text.bytes.size(), Cp1251Of(syllable), mode));
  } catch (const TransformError& e) {
    return {"", Words(e)};
  }
  return {Cp1251ToUtf8(text.bytes, text.outside), std::nullopt};
}

// The decoder over the text cut into pieces at `cuts` (byte places, in order), each piece
// given with what the last one left undone, as the command line gives them.
Decoded InPieces(const std::string& utf8, const std::string& syllable, InsertMode mode,
                 TextBytes bytes, const std::vector<std::size_t>& cuts) {
  const std::string text = bytes == TextBytes::Utf8 ? utf8 : Cp1251Of(utf8);
  const InsertionDecoder decoder(Cp1251Of(syllable), mode, bytes);
  std::string out;
  std::string left;
  std::size_t from = 0;
  std::size_t characters = 0;  // of the text before `left`
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    const std::size_t to = i < cuts.size() ? std::min(cuts[i], text.size()) : text.size();
    if (to < from) continue;
    std::string piece = left + text.substr(from, to - from);
    from = to;
    const bool more = i < cuts.size();
    // A character cut by a piece's end waits for the rest.
    const std::size_t whole =
        bytes == TextBytes::Utf8 && more ? WholeUtf8Length(piece) : piece.size();
    std::string produced(whole, '\0');
    const InsertionDecoder::Step step =
        decoder.Decode(std::string_view(piece).substr(0, whole), more, produced.data());
    const std::string_view done = std::string_view(piece).substr(0, step.done);
    const std::size_t count = bytes == TextBytes::Utf8 ? CountUtf8Characters(done) : done.size();
    if (step.refused) {
      return {"", Words(decoder.Refusal(std::string_view(piece).substr(step.done),
                                        characters + count + 1))};
    }
    characters += count;
    produced.resize(step.produced);
    out += produced;
    left = piece.substr(step.done);
  }
  return {bytes == TextBytes::Utf8 ? out : Utf8Of(out), std::nullopt};
}

struct Syllable {
  std::string syllable;
  InsertMode mode;
};

const Syllable kSyllables[] = {
    {"с", InsertMode::VowelEcho},      {"гу", InsertMode::VowelTemplate},
    {"у", InsertMode::ConsonantEcho},  {"ёЁж", InsertMode::VowelEcho},
    {"", InsertMode::VowelTemplate},   {"г", InsertMode::VowelTemplate},
    {"—x", InsertMode::ConsonantEcho},
};

// Encoded texts, some spoilt a letter here and there, cut at random places.
TEST(InsertionDecoder, DecodesInPiecesWhatTheWholeTextDecodes) {
  const std::vector<std::string> letters = {"а", "Я", "ё", "Ё", "б", "Щ", "x",
                                            " ", "—", "😀", "с", "г", "у"};
  std::mt19937 random(27);
  for (const Syllable& s : kSyllables) {
    for (int i = 0; i < 400; ++i) {
      std::string plain;
      for (std::size_t n = random() % 30; n > 0; --n) plain += letters[random() % letters.size()];
      Cp1251Text encoded;
      Utf8ToCp1251(plain, encoded);
      InsertSyllable(encoded.bytes, Cp1251Of(s.syllable), s.mode);
      std::string text = Cp1251ToUtf8(encoded.bytes, encoded.outside);
      if (random() % 3 == 0 && !text.empty()) {
        // A letter more, somewhere.
        const std::size_t at = WholeUtf8Length(text.substr(0, random() % text.size()));
        text.insert(at, letters[random() % 6]);
      }
      std::vector<std::size_t> cuts;
      for (std::size_t at = random() % 5; at < text.size(); at += 1 + random() % 9)
        cuts.push_back(at);
      const Decoded expected = Whole(text, s.syllable, s.mode);
      const std::string what = s.syllable + " «" + text + "»";
      EXPECT_EQ(InPieces(text, s.syllable, s.mode, TextBytes::Utf8, cuts), expected) << what;
      if (text.find("😀") == std::string::npos && text.find("—") == std::string::npos) {
        EXPECT_EQ(InPieces(text, s.syllable, s.mode, TextBytes::Cp1251, cuts), expected) << what;
      }
    }
  }
}

using InsertionDecoderTargets = OnEveryKernelTarget;

// Russian text with other characters, longer than any vector between its faults.
std::string RandomRussian(std::mt19937& random, std::size_t characters) {
  static const std::vector<std::string> kOthers = {" ", " ", "\n", ",", "x", "—", "«", "😀"};
  std::string text;
  for (std::size_t i = 0; i < characters; ++i) {
    const unsigned r = random();
    text += r % 10 < 8 ? EncodeUtf8(0x410 + (r >> 4) % 64) : kOthers[(r >> 4) % kOthers.size()];
  }
  return text;
}

// Long encoded texts, spoilt now and then, in pieces of every size up to a few thousand bytes.
TEST_P(InsertionDecoderTargets, DecodesLongTextsInPiecesWhatTheWholeTextDecodes) {
  std::mt19937 random(28);
  for (const Syllable& s : kSyllables) {
    for (int i = 0; i < 40; ++i) {
      const std::string plain = RandomRussian(random, 200 + random() % 2000);
      Cp1251Text encoded;
      Utf8ToCp1251(plain, encoded);
      InsertSyllable(encoded.bytes, Cp1251Of(s.syllable), s.mode);
      std::string text = Cp1251ToUtf8(encoded.bytes, encoded.outside);
      if (i % 2 == 1) {
        const std::size_t at = WholeUtf8Length(text.substr(0, random() % text.size()));
        text.insert(at, i % 4 == 1 ? "а" : "б");
      }
      std::vector<std::size_t> cuts;
      const std::size_t most = i % 3 == 0 ? 100 : 5000;
      for (std::size_t at = random() % most; at < text.size(); at += 1 + random() % most)
        cuts.push_back(at);
      const Decoded expected = Whole(text, s.syllable, s.mode);
      const std::string what = s.syllable + " «" + text.substr(0, 80) + "…»";
      EXPECT_EQ(InPieces(text, s.syllable, s.mode, TextBytes::Utf8, cuts), expected) << what;
      if (text.find("😀") == std::string::npos && text.find("—") == std::string::npos) {
        EXPECT_EQ(InPieces(text, s.syllable, s.mode, TextBytes::Cp1251, cuts), expected) << what;
      }
    }
  }
}

// A text that stops being UTF-8 decodes up to that byte, as the plain decoder decodes what
// comes before it, or is refused first at a letter there.
TEST_P(InsertionDecoderTargets, StopsWhereUtf8StopsBeingWellFormed) {
  std::mt19937 random(29);
  const std::string kBroken[] = {"\xFF", "\xD0", "\x80", "\xE2\x80", "\xD1x", "\xF0\x9F\x98"};
  for (const Syllable& s : kSyllables) {
    const InsertionDecoder decoder(Cp1251Of(s.syllable), s.mode, TextBytes::Utf8);
    for (int i = 0; i < 60; ++i) {
      Cp1251Text encoded;
      Utf8ToCp1251(RandomRussian(random, 50 + random() % 500), encoded);
      InsertSyllable(encoded.bytes, Cp1251Of(s.syllable), s.mode);
      std::string text = Cp1251ToUtf8(encoded.bytes, encoded.outside);
      const std::size_t at = WholeUtf8Length(text.substr(0, random() % text.size()));
      text.insert(at, kBroken[random() % std::size(kBroken)]);
      if (i % 3 == 0) text.insert(WholeUtf8Length(text.substr(0, random() % at + 1)), "б");

      const std::size_t valid = WellFormedUtf8Length(text);
      std::string want(text.size(), '\0');
      InsertionDecoder::Step expected =
          decoder.Plain(std::string_view(text).substr(0, valid), false, want.data());
      if (!expected.refused) expected.invalid = true;
      std::string got(text.size(), '\0');
      const InsertionDecoder::Step step = decoder.Decode(text, false, got.data());
      const std::string what = s.syllable + " at " + std::to_string(at);
      EXPECT_EQ(step.done, expected.done) << what;
      EXPECT_EQ(step.refused, expected.refused) << what;
      EXPECT_EQ(step.invalid, expected.invalid) << what;
      ASSERT_EQ(step.produced, expected.produced) << what;
      EXPECT_EQ(got.substr(0, step.produced), want.substr(0, expected.produced)) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, InsertionDecoderTargets, testing::ValuesIn(KernelTargets()),
                         KernelTargetName);

}  // namespace
}  // namespace slovokrut

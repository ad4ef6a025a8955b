// The vector kernels against their plain twins on every target this processor runs, each
// forced in turn: the input names the sets, the tables, the syllable, the room and where in
// a buffer the text starts, and the rest of it is the text. The kernels that undo an
// insertion also get the text with the insertion made, where they go far.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/kernels/byte_kernels.h"
#include "core/kernels/insertion_kernels.h"
#include "core/kernels/kernel_targets.h"
#include "tests/fuzz/expect.h"
#include "tests/fuzz/fuzz_input.h"

namespace slovokrut::fuzz {
namespace {

struct Tables {
  ByteSet bytes;
  LetterSet letters;
  std::array<unsigned char, 256> byteTable{};
  std::array<std::uint8_t, 128> letterTable{};
  std::string pool = std::string(16 * 128, '\0');
  std::vector<std::uint32_t> lengths = std::vector<std::uint32_t>(128, 2);
  std::string between;
  std::size_t room = 0;
};

Tables Read(FuzzInput& input) {
  Tables t;
  // Eight members of a set an input byte.
  std::uint8_t bits = 0;
  for (int b = 0; b < 256; ++b) {
    if (b % 8 == 0) bits = input.Byte();
    if (bits >> (b % 8) & 1) t.bytes.Add(static_cast<unsigned char>(b));
  }
  for (unsigned i = 0; i < 128; ++i) {
    if (i % 8 == 0) bits = input.Byte();
    if (bits >> (i % 8) & 1) t.letters.Add(i);
  }
  // A row of the tables changes by a key, each row its own.
  const std::uint16_t rows = input.Word();
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned key = rows >> (b >> 4) & 1 ? input.Byte() : 0;
    t.byteTable[b] = static_cast<unsigned char>(b ^ key);
  }
  for (unsigned i = 0; i < 128; ++i) {
    t.letterTable[i] = static_cast<std::uint8_t>((i ^ (rows >> (i >> 4) & 1 ? i * 37 : 0)) & 0x7F);
    // A letter in the set grows to an entry of up to sixteen bytes; the others stay.
    if (t.letters.Has(i)) {
      t.lengths[i] = (i * 7 + rows) % 17;
      for (unsigned j = 0; j < 16; ++j) t.pool[16 * i + j] = static_cast<char>('a' + (i + j) % 26);
    } else {
      t.pool[16 * i] = static_cast<char>(0xD0 | i >> 6);
      t.pool[16 * i + 1] = static_cast<char>(0x80 | (i & 0x3F));
    }
  }
  t.between = input.Bytes().substr(0, kMaxBetween);
  t.room = input.Word();
  return t;
}

// `text` with `between` and the letter again after each letter of `letters` (UTF-8) or each
// byte of `bytes`: what the undoing kernels take back to `text`.
std::string Inserted(std::string_view text, const Tables& t, bool utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const int index = LetterIndexAt(p + i, text.size() - i);
    const std::size_t length = utf8 && index >= 0 ? 2 : 1;
    const std::string_view c = text.substr(i, length);
    out += c;
    if (utf8 ? index >= 0 && t.letters.Has(static_cast<unsigned>(index)) : t.bytes.Has(p[i])) {
      out += t.between;
      out += c;
    }
    i += length;
  }
  return out;
}

// The undoing kernels against their twins, each writing into a buffer of exactly the text's size.
void CheckUndoing(std::string_view text, const Tables& t, const std::string& at) {
  std::vector<char> want(text.size());
  std::vector<char> got(text.size());
  std::size_t wantProduced = 0;
  std::size_t gotProduced = 0;
  std::size_t wantDone =
      plain::UndoLetterInsertions(text, want.data(), t.letters, t.between, wantProduced);
  std::size_t gotDone = UndoLetterInsertions(text, got.data(), t.letters, t.between, gotProduced);
  if (gotDone != wantDone || gotProduced != wantProduced ||
      !std::equal(got.begin(), got.begin() + gotProduced, want.begin())) {
    Fail("UndoLetterInsertions" + at + " for " + Hex(text));
  }
  wantDone = plain::UndoByteInsertions(text, want.data(), t.bytes, t.between, wantProduced);
  gotDone = UndoByteInsertions(text, got.data(), t.bytes, t.between, gotProduced);
  if (gotDone != wantDone || gotProduced != wantProduced ||
      !std::equal(got.begin(), got.begin() + gotProduced, want.begin())) {
    Fail("UndoByteInsertions" + at + " for " + Hex(text));
  }
}

void Check(std::string_view text, const Tables& t, const std::string& target) {
  const std::string at = " on " + target;
  const auto expect = [&](bool holds, const char* what) {
    if (!holds) Fail(what + at + " for " + Hex(text));
  };
  expect(FindByte(text, t.bytes) == plain::FindByte(text, t.bytes), "FindByte");

  const ByteMap byteMap(t.byteTable);
  std::string want(text.size(), '\0');
  std::string got(text.size(), '\0');
  plain::MapBytes(text, want.data(), byteMap);
  MapBytes(text, got.data(), byteMap);
  expect(got == want, "MapBytes");

  const LetterMap letterMap(t.letterTable);
  const std::size_t wantLetters = plain::MapLetters(text, want.data(), letterMap);
  const std::size_t gotLetters = MapLetters(text, got.data(), letterMap);
  expect(gotLetters == wantLetters && got.substr(0, gotLetters) == want.substr(0, gotLetters),
         "MapLetters");

  const LetterEntries entries{t.letters, t.pool.data(), t.lengths.data()};
  want.assign(8 * text.size() + 16, '\0');
  got.assign(8 * text.size() + 16, '\0');
  std::size_t wantProduced = 0;
  std::size_t gotProduced = 0;
  const std::size_t wantExpanded = plain::ExpandLetters(text, want.data(), entries, wantProduced);
  const std::size_t gotExpanded = ExpandLetters(text, got.data(), entries, gotProduced);
  expect(gotExpanded == wantExpanded && gotProduced == wantProduced &&
             got.substr(0, gotProduced) == want.substr(0, wantProduced),
         "ExpandLetters");

  want.assign(t.room, '\0');
  got.assign(t.room, '\0');
  const std::size_t wantInserted =
      plain::InsertAfterBytes(text, t.bytes, t.between, want.data(), t.room, wantProduced);
  const std::size_t gotInserted =
      InsertAfterBytes(text, t.bytes, t.between, got.data(), t.room, gotProduced);
  expect(gotInserted == wantInserted && gotProduced == wantProduced &&
             got.substr(0, gotProduced) == want.substr(0, wantProduced),
         "InsertAfterBytes");

  // UTF-16 units two bytes each: mostly letters (U+0400 .. U+045F) and ASCII, now and then any.
  std::u16string units(text.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto low = static_cast<unsigned char>(text[2 * i]);
    const auto high = static_cast<unsigned char>(text[2 * i + 1]);
    units[i] = static_cast<char16_t>(high % 4 == 0   ? high << 8 | low
                                     : high % 4 == 1 ? low & 0x7F
                                                     : 0x400 + low % 0x60);
  }
  want.assign(units.size(), '\0');
  got.assign(units.size(), '\0');
  std::size_t wantNarrowLetters = 0;
  std::size_t gotNarrowLetters = 0;
  const std::size_t wantNarrowed = plain::NarrowUnits(units, want.data(), wantNarrowLetters);
  const std::size_t gotNarrowed = NarrowUnits(units, got.data(), gotNarrowLetters);
  expect(gotNarrowed == wantNarrowed && gotNarrowLetters == wantNarrowLetters &&
             got.substr(0, gotNarrowed) == want.substr(0, wantNarrowed),
         "NarrowUnits");

  std::u16string wantUnits(text.size(), u'\0');
  std::u16string gotUnits(text.size(), u'\0');
  const std::size_t wantWidened = plain::WidenBytes(text, wantUnits.data());
  const std::size_t gotWidened = WidenBytes(text, gotUnits.data());
  expect(gotWidened == wantWidened &&
             gotUnits.substr(0, gotWidened) == wantUnits.substr(0, wantWidened),
         "WidenBytes");

  const std::size_t room = t.room % (text.size() + 1);
  wantUnits.assign(room, u'\0');
  gotUnits.assign(room, u'\0');
  const std::size_t wantDecoded = plain::WidenUtf8(text, wantUnits.data(), room, wantProduced);
  const std::size_t gotDecoded = WidenUtf8(text, gotUnits.data(), room, gotProduced);
  expect(gotDecoded == wantDecoded && gotProduced == wantProduced &&
             gotUnits.substr(0, gotProduced) == wantUnits.substr(0, wantProduced),
         "WidenUtf8");

  want.assign(2 * units.size(), '\0');
  got.assign(2 * units.size(), '\0');
  const std::size_t wantEncoded = plain::NarrowToUtf8(units, want.data(), wantProduced);
  const std::size_t gotEncoded = NarrowToUtf8(units, got.data(), gotProduced);
  expect(gotEncoded == wantEncoded && gotProduced == wantProduced &&
             got.substr(0, gotProduced) == want.substr(0, wantProduced),
         "NarrowToUtf8");

  CheckUndoing(text, t, at);
  CheckUndoing(Inserted(text, t, true), t, at);
  CheckUndoing(Inserted(text, t, false), t, at);
}

}  // namespace
}  // namespace slovokrut::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slovokrut;
  using namespace slovokrut::fuzz;
  static const std::vector<KernelTarget> targets = KernelTargets();
  FuzzInput input(data, size);
  const Tables tables = Read(input);
  const std::size_t start = input.Byte() % 64;
  const std::size_t used = std::min(size, input.Position());
  // The text at `start` of its buffer, as a piece of a longer one.
  std::string buffer(start, 'x');
  buffer.append(reinterpret_cast<const char*>(data) + used, size - used);
  const std::string_view text = std::string_view(buffer).substr(start);
  for (const KernelTarget& target : targets) {
    ForceKernelTarget(target.bits);
    Check(text, tables, target.name);
  }
  ForceKernelTarget(0);
  return 0;
}

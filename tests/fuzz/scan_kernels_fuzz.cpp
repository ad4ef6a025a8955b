// The kernels that read a text, and the byte search built on them, against their plain twins
// on every target this processor runs, each forced in turn: over the input's raw bytes,
// FindBytePair and FindBytePairs (a few places at a time, as many as the flags say) for a pair
// the input names, FindUnitPair for units made of it and the UTF-8 kernels; and
// CaseBlindBytes::Scan, over a text whole and cut into parts, against the matcher read a
// character at a time, and the one scan from the left against the loop of finds, in UTF-8 and
// code page 1251.
//
// Input: a flag byte, the pair's span, places and four values, the sought text and the text
// as length-prefixed strings of alphabet indexes (the text repeated to any length), the cuts,
// then the raw bytes the pair is sought in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/kernels/kernel_targets.h"
#include "core/kernels/scan_kernels.h"
#include "core/search/byte_replace.h"
#include "tests/fuzz/expect.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/occurrence_ends.h"

namespace slovokrut::fuzz {
namespace {

// Letters in both cases, characters whose bytes the pair shares with them (Ђ ends as т does,
// ѐ begins as т, Ѣ ends as Т), ASCII, and characters of three and four bytes, each in UTF-8
// and, where the code page has it, in code page 1251 (empty where not).
struct Character {
  const char* utf8;
  const char* cp1251;
};
constexpr Character kAlphabet[] = {
    {"т", "\xF2"}, {"Т", "\xD2"}, {"а", "\xE0"}, {"А", "\xC0"}, {"ё", "\xB8"}, {"Ё", "\xA8"},
    {"Ђ", "\x80"}, {"ђ", "\x90"}, {"ѐ", ""},     {"Ѣ", ""},     {"x", "x"},    {"X", "X"},
    {" ", " "},    {"—", "\x97"}, {"😀", ""},     {"\r", "\r"},
};

std::string Text(FuzzInput& in, bool cp1251, std::size_t extra) {
  const std::string indexes = in.Repeated(extra);
  std::string text;
  for (const char i : indexes) {
    const Character& c = kAlphabet[static_cast<unsigned char>(i) % std::size(kAlphabet)];
    text += cp1251 ? c.cp1251 : c.utf8;
  }
  return text;
}

// Every place of `raw`, `room` at a time, as the kernel and its plain twin give them.
std::vector<std::size_t> Places(std::string_view raw, const BytePair& pair, std::size_t room,
                                bool kernel) {
  std::vector<std::size_t> all;
  std::vector<std::size_t> places(room);
  for (std::size_t from = 0; from < raw.size();) {
    std::size_t next = 0;
    const std::string_view rest = raw.substr(from);
    const std::size_t count = kernel ? FindBytePairs(rest, pair, places.data(), room, next)
                                     : plain::FindBytePairs(rest, pair, places.data(), room, next);
    for (std::size_t i = 0; i < count; ++i) all.push_back(from + places[i]);
    // Where the next call starts, as a place of its own.
    all.push_back(~(from + next));
    from += next;
  }
  return all;
}

// What the one scan from the left writes, and its passes, at the end.
class Kept {
 public:
  char* Reserve(std::size_t size) {
    room_.resize(size);
    return room_.data();
  }
  void Commit(std::size_t size) { kept_.append(room_.data(), size); }
  std::string& kept() { return kept_; }

 private:
  std::string room_;
  std::string kept_;
};

void Check(std::string_view raw, const BytePair& pair, std::size_t room,
           const CaseBlindBytes& search, std::string_view text,
           const std::vector<std::size_t>& cuts, std::string_view replacement,
           const std::string& target) {
  if (FindBytePair(raw, pair) != plain::FindBytePair(raw, pair)) {
    Fail("FindBytePair on " + target + " for " + Hex(raw));
  }
  if (Places(raw, pair, room, true) != Places(raw, pair, room, false)) {
    Fail("FindBytePairs on " + target + ", room " + std::to_string(room) + ", for " + Hex(raw));
  }
  // The raw bytes two at a time as UTF-16 units, the pair's bytes as its units' high ones.
  std::u16string units(raw.size() / 2, u'\0');
  std::memcpy(units.data(), raw.data(), 2 * units.size());
  UnitPair unitPair;
  unitPair.span = pair.span;
  unitPair.firstAt = pair.firstAt;
  unitPair.secondAt = pair.secondAt;
  for (int i = 0; i < 2; ++i) {
    unitPair.first[i] = static_cast<char16_t>(pair.first[i] << 8 | pair.second[i]);
    unitPair.second[i] = static_cast<char16_t>(pair.second[i] << 8 | pair.first[i]);
  }
  if (FindUnitPair(units, unitPair) != plain::FindUnitPair(units, unitPair)) {
    Fail("FindUnitPair on " + target + " for " + Hex(raw));
  }
  // The pair's first bytes as a set of letters: bit h of bits[l] from byte l's bits.
  LetterSet letters;
  for (unsigned i = 0; i < 128; ++i) {
    if ((pair.first[i & 1] ^ pair.second[i >> 6 & 1]) >> (i & 7) & 1) letters.Add(i);
  }
  // Mostly units in and around the letters.
  std::u16string near(units);
  for (char16_t& u : near) u = u & 0x8000 ? u : static_cast<char16_t>(0x3F0 + u % 0xA0);
  if (CountLetterUnits(near, letters) != plain::CountLetterUnits(near, letters)) {
    Fail("CountLetterUnits on " + target + " for " + Hex(raw));
  }
  if (Utf8WellFormedPrefix(raw) != plain::Utf8WellFormedPrefix(raw)) {
    Fail("Utf8WellFormedPrefix on " + target + " for " + Hex(raw));
  }
  if (CountUtf8Leads(raw) != plain::CountUtf8Leads(raw)) {
    Fail("CountUtf8Leads on " + target + " for " + Hex(raw));
  }
  using test::OccurrenceEnds;
  const auto byCharacter = [&](const char* first, const char* last, std::size_t& matched) {
    return search.ScanByCharacter(first, last, matched);
  };
  const auto scan = [&](const char* first, const char* last, std::size_t& matched) {
    return search.Scan(first, last, matched);
  };
  const std::vector<std::size_t> expected = OccurrenceEnds(text, {}, search.size(), byCharacter);
  if (OccurrenceEnds(text, {}, search.size(), scan) != expected ||
      OccurrenceEnds(text, cuts, search.size(), scan) != expected) {
    Fail("CaseBlindBytes::Scan on " + target + " for " + Hex(text));
  }
  std::string loop;
  const std::size_t passes =
      ReplaceLeftToRight(text, search, replacement, [&](std::string_view s) { loop.append(s); });
  loop += std::to_string(passes);
  Kept kept;
  const std::size_t scanPasses = ReplaceLeftToRightInto(text, search, replacement, kept);
  kept.kept() += std::to_string(scanPasses);
  if (kept.kept() != loop) {
    Fail("ReplaceLeftToRightInto on " + target + " for " + Hex(text) + " → " + Hex(replacement));
  }
}

}  // namespace
}  // namespace slovokrut::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slovokrut;
  using namespace slovokrut::fuzz;
  static const std::vector<KernelTarget> targets = KernelTargets();
  FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const bool cp1251 = (flags & 1) != 0;
  BytePair pair;
  pair.span = 1 + input.Byte() % 96;
  pair.secondAt = input.Byte() % pair.span;
  pair.firstAt = input.Byte() % (pair.secondAt + 1);
  pair.first[0] = input.Byte();
  pair.first[1] = input.Byte();
  pair.second[0] = input.Byte();
  pair.second[1] = input.Byte();
  const std::string needle = Text(input, cp1251, 0);
  const std::string text = Text(input, cp1251, input.Word() % 2048);
  // Cuts between characters: the first byte of a character is no continuation.
  std::vector<std::size_t> cuts;
  for (std::size_t n = input.Byte() % 16; n > 0; --n) {
    std::size_t cut = text.empty() ? 0 : input.Word() % (text.size() + 1);
    while (!cp1251 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
      ++cut;
    }
    cuts.push_back(cut);
  }
  std::sort(cuts.begin(), cuts.end());
  const std::size_t used = std::min(size, input.Position());
  const std::string_view raw(reinterpret_cast<const char*>(data) + used, size - used);
  const CaseBlindBytes search(needle, cp1251 ? TextBytes::Cp1251 : TextBytes::Utf8);
  // The rest of the flags: how many places a call of FindBytePairs gives, and a replacement
  // of the sought text repeated and a run of up to 93 bytes that no vector copies whole.
  const std::size_t room = 1 + flags / 2 % 97;
  std::string replacement;
  for (int i = flags / 2 % 4; i > 0; --i) replacement += needle;
  replacement.append(std::size_t{flags} / 8 * 3, '-');
  for (const KernelTarget& target : targets) {
    ForceKernelTarget(target.bits);
    Check(raw, pair, room, search, text, cuts, replacement, target.name);
  }
  ForceKernelTarget(0);
  return 0;
}

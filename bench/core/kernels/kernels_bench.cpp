// Times every vector kernel against its plain twin on the same Russian text, on each target
// this build has and the processor runs, each forced in turn:
//
//     bench_kernels [megabytes]
//
// The text is words of Russian prose in a random order, with spaces, punctuation and line
// breaks, in UTF-8, UTF-16 and code page 1251 (8 MB of UTF-8 unless told). Each row is the
// best of five runs of the whole text, in seconds, and plain ÷ target; every kernel's output
// is checked against its twin's (exit status 1 if one differs). Built natively, and for node
// with Emscripten, where it times WebAssembly SIMD against the plain code.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/kernels/byte_kernels.h"
#include "core/kernels/insertion_kernels.h"
#include "core/kernels/kernel_targets.h"
#include "core/kernels/scan_kernels.h"
#include "core/text/cp1251.h"

namespace slovokrut {
namespace {

// The words are split at single spaces, so punctuation stays attached to its word and two spaces
// in a row would make an empty one. Digits and punctuation put one-byte characters among the
// two-byte letters in UTF-8, and "Так", "так" and "ТАТА" give the pair searches hits in several
// mixes of case.
constexpr std::string_view kWords =
    "в начале было слово и слово было у бога и слово было бог оно было в начале у бога "
    "всё через него начало быть и без него ничто не начало быть что начало быть в нём была "
    "жизнь и жизнь была свет человеков и свет во тьме светит и тьма не объяла его Москва "
    "Петербург Щука съела ежа подъезд объявление учительница шёл тридцать третий троллейбус "
    "Она сказала, что придёт завтра; мы ждали её весь день. Хорошо! Почему? Так-и-так, 2024 "
    "года ТАК ТАТА ТАРАКАН";

// Words of kWords in a random order, as code page 1251, up to `bytes` bytes of UTF-8.
std::string Corpus(std::size_t bytes) {
  // Converted before the split, so each letter is one byte and the pieces can be counted and
  // joined bytewise.
  Cp1251Text all;
  Utf8ToCp1251(kWords, all);
  std::vector<std::string> words;
  for (std::size_t at = 0; at < all.bytes.size();) {
    // After the last word `find` returns npos; the minimum turns that into the text's end, and
    // `at` then steps past it and ends the loop.
    const std::size_t end = std::min(all.bytes.find(' ', at), all.bytes.size());
    words.push_back(all.bytes.substr(at, end - at));
    at = end + 1;
  }
  // A fixed seed, with plain remainders in place of a library distribution, makes the same text on
  // every platform, so runs on different builds time the same work.
  std::mt19937 rng(27);
  std::string text;
  std::size_t utf8 = 0;
  while (utf8 < bytes) {
    const std::string& word = words[rng() % words.size()];
    text += word;
    text += rng() % 12 == 0 ? '\n' : ' ';
    // Counts what the text will take in UTF-8: two bytes for a Cyrillic letter, one for ASCII, and
    // one more below for the separator. The loop tests the sum only between words, so the last
    // word may carry it a little past `bytes`.
    for (const char c : word) utf8 += static_cast<unsigned char>(c) >= 0x80 ? 2 : 1;
    utf8 += 1;
  }
  return text;
}

// Folds capitals first: Ё (0xA8) has a place of its own, and А..Я lie 32 below а..я, so О, 0xCE,
// becomes 0xEE and is found. Other bytes are looked up unchanged and are not in the list.
bool IsVowel(unsigned char cp1251) {
  static constexpr std::string_view kVowels = "\xE0\xE5\xB8\xE8\xEE\xF3\xFB\xFD\xFE\xFF";
  const unsigned char lower = cp1251 == 0xA8                    ? 0xB8
                              : cp1251 >= 0xC0 && cp1251 < 0xE0 ? cp1251 + 32
                                                                : cp1251;
  return kVowels.find(static_cast<char>(lower)) != std::string_view::npos;
}

// The letter index of a code page 1251 letter, -1 for another byte.
int LetterIndexOf(unsigned char cp1251) {
  // The index is the distance from U+0400: А, U+0410, gives 16 and ё, U+0451, gives 81. A
  // character below U+0400 wraps round to a huge unsigned number, so the one test against 128
  // turns away both sides. Cyrillic letters outside the Russian alphabet get an index too.
  const std::u16string unit = DecodeCp1251(std::string(1, static_cast<char>(cp1251)));
  const unsigned index = static_cast<unsigned>(unit[0]) - 0x400;
  return index < 128 ? static_cast<int>(index) : -1;
}

// The entries of an insertion of `between` (code page 1251) after each letter for which
// `matched` holds, in UTF-8 and UTF-16.
struct Insertion {
  // Each letter index owns a fixed slot, 16 bytes here and 8 units in `unitPool`. Nothing checks
  // that an entry fits: with a letter on each side, `between` can have at most 6 Cyrillic letters,
  // which makes 2 + 12 + 2 = 16 bytes and 1 + 6 + 1 = 8 units.
  std::string pool = std::string(16 * 128, '\0');
  std::u16string unitPool = std::u16string(8 * 128, u'\0');
  // The starting lengths are those of a single letter. Slots for letters that code page 1251 lacks
  // keep them, with zeros for content; the text is made from code page 1251 and has no such
  // letter.
  std::vector<std::uint32_t> lengths = std::vector<std::uint32_t>(128, 2);
  std::vector<std::uint32_t> unitLengths = std::vector<std::uint32_t>(128, 1);
  LetterSet letters;
  ByteSet bytes;
  LetterEntries entries;
  UnitEntries unitEntries;

  // Builds the UTF-8, UTF-16 and code page forms from one `matched` decision per letter, so the
  // kernels for all three encodings do the same insertion. `matched` is asked only about bytes
  // that have a letter index.
  template <typename Matched>
  Insertion(const std::string& between, const Matched& matched) {
    for (unsigned b = 0x80; b < 256; ++b) {
      const int index = LetterIndexOf(static_cast<unsigned char>(b));
      if (index < 0) continue;
      const auto i = static_cast<unsigned>(index);
      const std::string letter(1, static_cast<char>(b));
      const bool grows = matched(static_cast<unsigned char>(b));
      // A letter that does not match still gets an entry, itself, so its slot holds a usable copy.
      // For о and "с" the entry is "осо": 6 bytes in UTF-8, 3 units in UTF-16.
      const std::string entry = grows ? letter + between + letter : letter;
      const std::string entryUtf8 = Cp1251ToUtf8(entry);
      const std::u16string entryUtf16 = DecodeCp1251(entry);
      std::copy(entryUtf8.begin(), entryUtf8.end(), pool.begin() + 16 * i);
      std::copy(entryUtf16.begin(), entryUtf16.end(), unitPool.begin() + 8 * i);
      lengths[i] = static_cast<std::uint32_t>(entryUtf8.size());
      unitLengths[i] = static_cast<std::uint32_t>(entryUtf16.size());
      if (grows) {
        letters.Add(i);
        bytes.Add(static_cast<unsigned char>(b));
      }
    }
    // The entries point into this object's own buffers, so they are set once the buffers are
    // filled, and the buffers must not be resized afterwards.
    entries = {letters, pool.data(), lengths.data()};
    unitEntries = {letters, unitPool.data(), unitLengths.data()};
  }
  // A copy's entries would still point into the buffers of the object it came from. Deleting the
  // copy constructor also keeps the compiler from supplying a move.
  Insertion(const Insertion&) = delete;
};

// The least time is kept because interruptions by other work can only lengthen a run. `run` covers
// the whole text, so the cost of the std::function call is spread over megabytes.
double Seconds(const std::function<void()>& run) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// Both functions return a view of a buffer that the next run overwrites, so a result that must
// outlive that run has to be copied.
struct Kernel {
  const char* name;
  // Each runs over the whole text and returns what it wrote, for the check.
  std::function<std::string_view()> plain;
  std::function<std::string_view()> kernel;
};

// Lets UTF-16 output be compared as bytes, like the rest. The view borrows from `text`, and
// `units` is the number written, not the buffer's size.
std::string_view Bytes(const std::u16string& text, std::size_t units) {
  return std::string_view(reinterpret_cast<const char*>(text.data()), units * 2);
}

// Every place of a pair in the text, one search after another.
template <typename Find, typename CharT>
std::size_t AllPlaces(const Find& find, std::basic_string_view<CharT> text) {
  // `find` is taken to return an offset from where it began, or the length of what is left when
  // there is no hit, which brings `at` to the end uncounted. Going on one place after a hit lets
  // "ТАТА" in code page 1251 count two: hits at 0 and 2, then nothing from 3.
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    at += find(text.substr(at));
    if (at < text.size()) ++count;
    ++at;
  }
  return count;
}

int Run(std::size_t megabytes) {
  // The shift makes binary megabytes, while the heading below divides by a million, so the default
  // 8 is printed as about 8.4 MB.
  const std::string cp1251 = Corpus(megabytes << 20);
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  const std::u16string utf16 = DecodeCp1251(cp1251);

  // Atbash-like: а..я and А..Я each reversed, as letter indexes and as code page bytes.
  std::array<std::uint8_t, 128> reversed{};
  // By letter index А..Я are 0x10 to 0x2F and а..я 0x30 to 0x4F, so subtracting from the sum of a
  // range's ends reverses it: А, 0x10, becomes 0x2F, Я. Ё (0x01) and ё (0x51) lie outside both and
  // stay.
  for (unsigned i = 0; i < 128; ++i) {
    reversed[i] = static_cast<std::uint8_t>(i >= 0x10 && i < 0x30   ? 0x3F - i
                                            : i >= 0x30 && i < 0x50 ? 0x7F - i
                                                                    : i);
  }
  const LetterMap letterMap(reversed);
  std::array<unsigned char, 256> byteTable{};
  for (unsigned b = 0; b < 256; ++b) {
    byteTable[b] = static_cast<unsigned char>(b >= 0xC0 ? (b < 0xE0 ? 0x1BF : 0x1FF) - b : b);
  }
  const ByteMap byteMap(byteTable);

  // Each vowel, "с" and the vowel again (the text's letters that change are about two in
  // five), and each consonant, "у" and the consonant again (most of its letters change).
  const std::string between = "\xF1";  // с
  const std::string betweenUtf8 = Cp1251ToUtf8(between);
  const Insertion vowelEcho(between, IsVowel);
  const Insertion consonantEcho("\xF3", [](unsigned char b) { return !IsVowel(b); });
  const LetterEntries& entries = vowelEcho.entries;
  const LetterSet& vowels = vowelEcho.letters;
  const ByteSet& vowelBytes = vowelEcho.bytes;

  // The inputs for the undo kernels. The plain code makes them, so they do not depend on the
  // kernels being checked. A vowel's 2 bytes grow to at most 6, hence three times the size, cut to
  // what was produced.
  std::string encodedUtf8(utf8.size() * 3 + 16, '\0');
  std::size_t produced = 0;
  plain::ExpandLetters(utf8, encodedUtf8.data(), entries, produced);
  encodedUtf8.resize(produced);
  std::string encodedCp1251(cp1251.size() * 3, '\0');
  plain::InsertAfterBytes(cp1251, vowelBytes, between, encodedCp1251.data(), encodedCp1251.size(),
                          produced);
  encodedCp1251.resize(produced);

  // "та" in either case: the last byte of т or Т and of а or А.
  BytePair pairUtf8;
  // Offsets count from the first byte of т. "та" is D1 82 D0 B0 and "ТА" is D0 A2 D0 90, so bytes
  // 1 and 3 tell the letters, and each has a value per case.
  pairUtf8.span = 4;
  pairUtf8.firstAt = 1;
  pairUtf8.secondAt = 3;
  pairUtf8.first[0] = 0x82, pairUtf8.first[1] = 0xA2;
  pairUtf8.second[0] = 0xB0, pairUtf8.second[1] = 0x90;
  BytePair pairCp1251;
  pairCp1251.span = 2;
  pairCp1251.secondAt = 1;
  pairCp1251.first[0] = 0xF2, pairCp1251.first[1] = 0xD2;
  pairCp1251.second[0] = 0xE0, pairCp1251.second[1] = 0xC0;
  UnitPair pairUtf16;
  pairUtf16.span = 2;
  pairUtf16.secondAt = 1;
  pairUtf16.first[0] = u'т', pairUtf16.first[1] = u'Т';
  pairUtf16.second[0] = u'а', pairUtf16.second[1] = u'А';
  const ByteSet teBytes = ByteSet::Where([](unsigned char b) { return b == 0xF2 || b == 0xD2; });

  // One output buffer serves all the closures below, sized for the largest result: an insertion at
  // most triples a text, and the undo kernels write no more than their encoded input.
  std::string out(std::max(utf8.size(), encodedCp1251.size()) * 3 + 64, '\0');
  std::u16string units(utf16.size() * 3 + 16, u'\0');
  // What the kernels that only read a text return, as text for the check.
  std::string answer;
  const auto number = [&answer](std::size_t n) {
    answer = std::to_string(n);
    return std::string_view(answer);
  };
  // This and the makers after it wrap a function as a closure for the table. The function is
  // captured by copy, since the maker's parameter is gone when the closure runs; the texts and
  // buffers are captured by reference and must live until Run returns.
  const auto mapLetters = [&](auto map) {
    return [&, map] { return std::string_view(out.data(), map(utf8, out.data(), letterMap)); };
  };
  const auto expandLetters = [&](auto expand, const Insertion& insertion) {
    return [&, expand] {
      std::size_t n = 0;
      expand(utf8, out.data(), insertion.entries, n);
      return std::string_view(out.data(), n);
    };
  };
  const auto mapUnits = [&](auto map) {
    return [&, map] {
      map(utf16, units.data(), letterMap);
      return Bytes(units, utf16.size());
    };
  };
  const auto expandUnits = [&](auto expand, const Insertion& insertion) {
    return [&, expand] { return Bytes(units, expand(utf16, units.data(), insertion.unitEntries)); };
  };
  // Only the bytes written are compared; what the call leaves in `letters` is not.
  const auto narrowUnits = [&](auto narrow) {
    return [&, narrow] {
      std::size_t letters = 0;
      return std::string_view(out.data(), narrow(utf16, out.data(), letters));
    };
  };
  const auto widenBytes = [&](auto widen) {
    return [&, widen] { return Bytes(units, widen(cp1251, units.data())); };
  };
  const auto widenUtf8 = [&](auto widen) {
    return [&, widen] {
      std::size_t n = 0;
      widen(utf8, units.data(), units.size(), n);
      return Bytes(units, n);
    };
  };
  const auto narrowToUtf8 = [&](auto narrow) {
    return [&, narrow] {
      std::size_t n = 0;
      narrow(utf16, out.data(), n);
      return std::string_view(out.data(), n);
    };
  };
  const auto mapBytes = [&](auto map) {
    return [&, map] {
      map(cp1251, out.data(), byteMap);
      return std::string_view(out.data(), cp1251.size());
    };
  };
  const auto insertAfterBytes = [&](auto insert) {
    return [&, insert] {
      std::size_t n = 0;
      insert(cp1251, vowelBytes, between, out.data(), out.size(), n);
      return std::string_view(out.data(), n);
    };
  };
  // The result is checked against the twin's undoing of the same input, not against the text
  // before the insertion.
  const auto undoLetters = [&](auto undo) {
    return [&, undo] {
      std::size_t n = 0;
      undo(encodedUtf8, out.data(), vowels, betweenUtf8, n);
      return std::string_view(out.data(), n);
    };
  };
  const auto undoBytes = [&](auto undo) {
    return [&, undo] {
      std::size_t n = 0;
      undo(encodedCp1251, out.data(), vowelBytes, between, n);
      return std::string_view(out.data(), n);
    };
  };
  const auto findBytePair = [&](auto find, const BytePair& pair, const std::string& text) {
    return [&, find] {
      return number(
          AllPlaces([&](std::string_view t) { return find(t, pair); }, std::string_view(text)));
    };
  };
  const auto findUnitPair = [&](auto find) {
    return [&, find] {
      return number(AllPlaces([&](std::u16string_view t) { return find(t, pairUtf16); },
                              std::u16string_view(utf16)));
    };
  };
  const auto findByte = [&](auto find) {
    return [&, find] {
      return number(AllPlaces([&](std::string_view t) { return find(t, teBytes); },
                              std::string_view(cp1251)));
    };
  };
  const auto countLetterUnits = [&](auto count) {
    return [&, count] { return number(count(utf16, vowels)); };
  };
  const auto wellFormed = [&](auto check) { return [&, check] { return number(check(utf8)); }; };
  const auto countLeads = [&](auto count) { return [&, count] { return number(count(utf8)); }; };

  // Each kernel's overloads are chosen by a lambda, which the plain namespace's would make
  // ambiguous as function pointers.
#define SLOVOKRUT_BOTH(make, f, ...)                                           \
  make([](auto&&... a) { return plain::f(a...); } __VA_OPT__(, ) __VA_ARGS__), \
      make([](auto&&... a) { return f(a...); } __VA_OPT__(, ) __VA_ARGS__)
  // The macro gives the plain function first and the kernel second, the order of Kernel's fields.
  // Swapped, they would turn the printed ratio upside down.
  const std::vector<Kernel> kernels = {
      {"MapLetters (UTF-8, atbash)", SLOVOKRUT_BOTH(mapLetters, MapLetters)},
      {"ExpandLetters (UTF-8, vowels)", SLOVOKRUT_BOTH(expandLetters, ExpandLetters, vowelEcho)},
      {"ExpandLetters (UTF-8, consonants)",
       SLOVOKRUT_BOTH(expandLetters, ExpandLetters, consonantEcho)},
      {"MapUnits (UTF-16, atbash)", SLOVOKRUT_BOTH(mapUnits, MapUnits)},
      {"ExpandUnits (UTF-16, vowels)", SLOVOKRUT_BOTH(expandUnits, ExpandUnits, vowelEcho)},
      {"ExpandUnits (UTF-16, consonants)", SLOVOKRUT_BOTH(expandUnits, ExpandUnits, consonantEcho)},
      {"NarrowUnits (UTF-16 to cp1251)", SLOVOKRUT_BOTH(narrowUnits, NarrowUnits)},
      {"WidenBytes (cp1251 to UTF-16)", SLOVOKRUT_BOTH(widenBytes, WidenBytes)},
      {"WidenUtf8 (UTF-8 to UTF-16)", SLOVOKRUT_BOTH(widenUtf8, WidenUtf8)},
      {"NarrowToUtf8 (UTF-16 to UTF-8)", SLOVOKRUT_BOTH(narrowToUtf8, NarrowToUtf8)},
      {"MapBytes (cp1251, atbash)", SLOVOKRUT_BOTH(mapBytes, MapBytes)},
      {"InsertAfterBytes (cp1251, vowels)", SLOVOKRUT_BOTH(insertAfterBytes, InsertAfterBytes)},
      {"UndoLetterInsertions (UTF-8)", SLOVOKRUT_BOTH(undoLetters, UndoLetterInsertions)},
      {"UndoByteInsertions (cp1251)", SLOVOKRUT_BOTH(undoBytes, UndoByteInsertions)},
      {"FindBytePair (UTF-8, ta)",
       findBytePair([](auto&&... a) { return plain::FindBytePair(a...); }, pairUtf8, utf8),
       findBytePair([](auto&&... a) { return FindBytePair(a...); }, pairUtf8, utf8)},
      {"FindBytePair (cp1251, ta)",
       findBytePair([](auto&&... a) { return plain::FindBytePair(a...); }, pairCp1251, cp1251),
       findBytePair([](auto&&... a) { return FindBytePair(a...); }, pairCp1251, cp1251)},
      {"FindUnitPair (UTF-16, ta)", SLOVOKRUT_BOTH(findUnitPair, FindUnitPair)},
      {"FindByte (cp1251, t)", SLOVOKRUT_BOTH(findByte, FindByte)},
      {"Utf8WellFormedPrefix", SLOVOKRUT_BOTH(wellFormed, Utf8WellFormedPrefix)},
      {"CountUtf8Leads", SLOVOKRUT_BOTH(countLeads, CountUtf8Leads)},
      {"CountLetterUnits (UTF-16, vowels)", SLOVOKRUT_BOTH(countLetterUnits, CountLetterUnits)},
  };
#undef SLOVOKRUT_BOTH

  std::printf("%.1f MB of UTF-8 (%.1f MB in code page 1251), best of 5, seconds\n",
              static_cast<double>(utf8.size()) / 1e6, static_cast<double>(cp1251.size()) / 1e6);
  const std::vector<KernelTarget> targets = KernelTargets();
  std::printf("%-36s %8s", "kernel", "plain");
  for (const KernelTarget& target : targets) {
    std::printf(" %8s %7s", target.name.c_str(), "÷");
  }
  std::printf("\n");
  bool same = true;
  for (const Kernel& k : kernels) {
    // Copied, because the runs that follow write into the same buffers as this view.
    const std::string expected(k.plain());
    const double plainSeconds = Seconds([&] { k.plain(); });
    std::printf("%-36s %8.4f", k.name, plainSeconds);
    for (const KernelTarget& target : targets) {
      // Forced before the check as well as the timing, so that the output compared comes from the
      // target whose column it fills. The check's run also comes first, untimed.
      ForceKernelTarget(target.bits);
      const bool equal = k.kernel() == expected;
      // Once false it stays false, yet the remaining rows are still run and printed.
      same = same && equal;
      const double seconds = Seconds([&] { k.kernel(); });
      // Above 1 the target is faster: 0.0120 s plain and 0.0030 s here print 4.00×.
      std::printf(" %8.4f %6.2f%s", seconds, plainSeconds / seconds, equal ? "×" : "× DIFFERS");
    }
    // Undone after each kernel, so the last target is not still forced when the next row starts.
    ForceKernelTarget(0);
    std::printf("\n");
    std::fflush(stdout);
  }
  return same ? 0 : 1;
}

}  // namespace
}  // namespace slovokrut

int main(int argc, char** argv) {
  // An argument that is not a number reads as 0, which the minimum of 1 below turns into one
  // megabyte; an empty text would leave nothing to time.
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 8;
  return slovokrut::Run(std::max<std::size_t>(megabytes, 1));
}

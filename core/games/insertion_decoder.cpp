#include "core/games/insertion_decoder.h"

#include <cstring>

#include "core/kernels/insertion_kernels.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"

namespace slovokrut {

InsertionDecoder::InsertionDecoder(std::string_view syllable, InsertMode mode, TextBytes bytes)
    : bytes_(bytes) {
  const std::size_t s = GrowthPerLetter(syllable.size(), mode);
  // A step of 0 inserts nothing, not even the letter again.
  identity_ = s == 0;
  between_ = syllable.substr(0, identity_ ? 0 : s - 1);
  encodedBetween_ = bytes == TextBytes::Utf8 ? Cp1251ToUtf8(between_) : between_;
  group_ = encodedBetween_.size() + (bytes == TextBytes::Utf8 ? 4 : 2);
  for (int b = 0; b < 256; ++b) cp1251Matched_[b] = IsMatched(static_cast<unsigned char>(b), mode);
  cp1251Set_ = ByteSet::Where([mode](unsigned char b) { return IsMatched(b, mode); });
  for (unsigned i = 0; i < utf8Matched_.size(); ++i) {
    const int b = UnicodeToCp1251(0x400 + i);
    if (b > 0 && IsMatched(static_cast<unsigned char>(b), mode)) {
      utf8Matched_[i] = static_cast<unsigned char>(b);
      utf8Set_.Add(i);
    }
  }
}

template <TextBytes kBytes>
InsertionDecoder::Step InsertionDecoder::Run(std::string_view in, bool more, char* out) const {
  constexpr std::size_t kLetter = kBytes == TextBytes::Utf8 ? 2 : 1;
  const auto* const begin = reinterpret_cast<const unsigned char*>(in.data());
  const unsigned char* p = begin;
  const unsigned char* const end = p + in.size();
  const char* between = encodedBetween_.data();
  const std::size_t k = encodedBetween_.size();
  // Read once: the output might alias the members for all the compiler knows.
  const std::size_t group = group_;
  const unsigned char* const utf8Matched = utf8Matched_.data();
  const bool* const cp1251Matched = cp1251Matched_.data();
  char* o = out;
  Step step;
  while (p < end) {
    const unsigned b = *p;
    bool matched = false;
    if constexpr (kBytes == TextBytes::Utf8) {
      // In well-formed text a D0 or D1 is always a lead with its continuation after it; every
      // other byte, of any other character, is copied as it is.
      matched = (b | 1) == 0xD1 && utf8Matched[(b & 1) << 6 | (p[1] & 0x3F)] != 0;
      if (!matched && (b | 1) == 0xD1) {
        std::memcpy(o, p, 2);
        o += 2;
        p += 2;
        continue;
      }
    } else {
      matched = cp1251Matched[b];
    }
    if (!matched) {
      *o++ = static_cast<char>(b);
      ++p;
      continue;
    }
    if (static_cast<std::size_t>(end - p) < group) {
      if (more) break;
      step.refused = true;
      break;
    }
    // A syllable is a few bytes, compared here rather than through a call of memcmp.
    bool same = p[kLetter + k] == p[0] && (kLetter == 1 || p[kLetter + k + 1] == p[1]);
    for (std::size_t i = 0; same && i < k; ++i)
      same = p[kLetter + i] == static_cast<unsigned char>(between[i]);
    if (!same) {
      step.refused = true;
      break;
    }
    std::memcpy(o, p, kLetter);
    o += kLetter;
    p += group;
  }
  step.done = static_cast<std::size_t>(p - begin);
  step.produced = static_cast<std::size_t>(o - out);
  return step;
}

InsertionDecoder::Step InsertionDecoder::Decode(std::string_view in, bool more, char* out) const {
  if (identity_) {
    const std::size_t size = bytes_ == TextBytes::Utf8 ? WellFormedUtf8Length(in) : in.size();
    if (size != 0) std::memcpy(out, in.data(), size);
    return {size, size, false, size < in.size()};
  }
  if (bytes_ == TextBytes::Cp1251) {
    // The kernel takes every whole group; the plain code goes on from the first letter it
    // did not take, to say whether the letter waits for more or is refused.
    std::size_t produced = 0;
    const std::size_t done = UndoByteInsertions(in, out, cp1251Set_, encodedBetween_, produced);
    Step step = Run<TextBytes::Cp1251>(in.substr(done), more, out + produced);
    step.done += done;
    step.produced += produced;
    return step;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = in.size();
  std::size_t i = 0;
  std::size_t o = 0;
  for (;;) {
    std::size_t produced = 0;
    i += UndoLetterInsertions(in.substr(i), out + o, utf8Set_, encodedBetween_, produced);
    o += produced;
    if (i == n) return {n, o, false, false};
    if (LetterIndexAt(p + i, n - i) >= 0) {
      // A matched letter without its group: the plain code says whether it waits or is
      // refused.
      Step step = Run<TextBytes::Utf8>(in.substr(i), more, out + o);
      step.done += i;
      step.produced += o;
      return step;
    }
    // Characters that are no letters, by the rules of UTF-8, for a stretch before the kernel
    // is tried again, so that a text of them does not call it for every one.
    for (const std::size_t stop = i + 16; i < n && i < stop;) {
      if (p[i] < 0x80) {
        out[o++] = static_cast<char>(p[i++]);
        continue;
      }
      if (LetterIndexAt(p + i, n - i) >= 0) break;
      char32_t c = 0;
      const std::size_t length = DecodeUtf8Sequence(in.substr(i), c);
      if (length == 0) return {i, o, false, true};
      std::memcpy(out + o, p + i, length);
      i += length;
      o += length;
    }
  }
}

InsertionDecoder::Step InsertionDecoder::Plain(std::string_view in, bool more, char* out) const {
  if (identity_) {
    if (!in.empty()) std::memcpy(out, in.data(), in.size());
    return {in.size(), in.size(), false, false};
  }
  return bytes_ == TextBytes::Utf8 ? Run<TextBytes::Utf8>(in, more, out)
                                   : Run<TextBytes::Cp1251>(in, more, out);
}

TransformError InsertionDecoder::Refusal(std::string_view at, std::size_t column) const {
  char letter = at[0];
  if (bytes_ == TextBytes::Utf8) {
    const auto lead = static_cast<unsigned char>(at[0]);
    const auto next = static_cast<unsigned char>(at[1]);
    letter = static_cast<char>(utf8Matched_[(lead & 1u) << 6 | (next & 0x3Fu)]);
  }
  return NotAnEncoding(letter, between_, column);
}

}  // namespace slovokrut

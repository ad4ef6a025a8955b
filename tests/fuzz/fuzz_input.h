#pragma once

// Reads a fuzz input as a small program of choices. Every read succeeds: past the end of the
// data it yields zeros, so any byte string is a valid input and a short one picks the
// simplest case.

#include <cstddef>
#include <cstdint>
#include <string>

namespace slovokrut::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  /// The bytes read so far, the zeros past the end included.
  std::size_t Position() const { return pos_; }

  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }

  /// A length byte, then that many bytes (fewer when the data ends first).
  std::string Bytes() {
    std::size_t n = Byte();
    if (n > size_ - pos_) n = size_ - pos_;
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

  /// Bytes(), continued by `extra` more bytes that repeat it from its start, so that a few
  /// bytes of input describe a text of any length, exactly.
  std::string Repeated(std::size_t extra) {
    std::string s = Bytes();
    if (s.empty()) return s;
    const std::size_t piece = s.size();
    for (std::size_t i = 0; i < extra; ++i) s += s[i % piece];
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace slovokrut::fuzz

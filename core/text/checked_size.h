#pragma once

// Sizes worked out from the sizes of texts, which never wrap, whatever the width of
// std::size_t (the page's is 32 bits). A size the core is to allocate or write that does not
// fit is the out-of-memory refusal; a bound, which only limits, stands at the largest value
// instead, since no text can reach it.

#include <concepts>
#include <cstddef>
#include <limits>

#include "core/words/transform_error.h"

namespace slovokrut {

/// a + b, or OutOfMemory when the sum does not fit in std::size_t.
inline std::size_t SizeSum(std::size_t a, std::size_t b) {
  std::size_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw OutOfMemory();
  return sum;
}

/// a × b, or OutOfMemory when the product does not fit in std::size_t.
inline std::size_t SizeProduct(std::size_t a, std::size_t b) {
  std::size_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) throw OutOfMemory();
  return product;
}

/// a + b, or the largest value of the type when the sum would pass it.
template <std::unsigned_integral T>
T BoundSum(T a, T b) {
  T sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<T>::max() : sum;
}

/// a × b, or the largest value of the type when the product would pass it.
template <std::unsigned_integral T>
T BoundProduct(T a, T b) {
  T product = 0;
  return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<T>::max() : product;
}

/// Resizes `text` to `size` characters, or OutOfMemory when no string of its type can be as
/// long (resize would throw std::length_error, which is no refusal the front ends know).
template <typename String>
void ResizeText(String& text, std::size_t size) {
  if (size > text.max_size()) throw OutOfMemory();
  text.resize(size);
}

}  // namespace slovokrut

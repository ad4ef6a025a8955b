/*
 * Builds both overloads of Repeat from one template, which reserves the full length up front so
 * that appending never reallocates; zero times or an empty piece gives an empty string.
 */
#include "tests/support/repeat.h"

namespace slovokrut::test {
namespace {

template <typename CharT>
std::basic_string<CharT> RepeatOf(std::basic_string_view<CharT> piece, std::size_t times) {
  std::basic_string<CharT> out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

std::string Repeat(std::string_view piece, std::size_t times) { return RepeatOf(piece, times); }

std::u16string Repeat(std::u16string_view piece, std::size_t times) {
  return RepeatOf(piece, times);
}

}  // namespace slovokrut::test

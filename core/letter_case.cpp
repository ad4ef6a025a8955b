/*
 * Fills the byte table behind FoldCase during static initialization, so that a lookup needs no
 * case logic.
 */
#include "core/letter_case.h"

#include <array>

#include "core/letters.h"

namespace slovokrut {
namespace {

std::array<unsigned char, 256> BuildFold() {
  std::array<unsigned char, 256> fold{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    fold[b] = c;
    if (c >= 'A' && c <= 'Z') fold[b] = static_cast<unsigned char>(c + 0x20);
    // Relies on the identity entry set first: bytes that neither test picks fold to themselves.
    if (CaseOf(c) == LetterCase::Upper) fold[b] = LetterAt(AlphabetPosition(c), LetterCase::Lower);
  }
  return fold;
}

}  // namespace

const std::array<unsigned char, 256> detail::kFoldedByte = BuildFold();

}  // namespace slovokrut

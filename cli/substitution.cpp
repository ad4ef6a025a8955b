/*
 * Rewrites a line bytewise through a table fixed at construction.
 */
#include "cli/substitution.h"

namespace slovokrut::cli {

Substitution::Substitution(SubstituteMode mode, bool inverse)
    : table_(inverse ? InverseTable(mode) : TableFor(mode)) {}

void Substitution::Apply(std::string& line) {
  // Where char is signed, bytes from 0x80 up would index below zero.
  for (char& c : line) c = static_cast<char>(table_[static_cast<unsigned char>(c)]);
}

}  // namespace slovokrut::cli

#include "cli/substitution.h"

namespace slovokrut::cli {

SubstitutionTable InverseTable(const SubstitutionTable& table) {
  SubstitutionTable inverse{};
  for (int b = 0; b < 256; ++b) inverse[b] = static_cast<unsigned char>(b);
  for (int b = 0; b < 256; ++b) {
    const unsigned char to = table[b];
    if (to != b && table[to] != to) inverse[to] = static_cast<unsigned char>(b);
  }
  return inverse;
}

Substitution::Substitution(SubstituteMode mode, bool inverse)
    : table_(inverse ? InverseTable(TableFor(mode)) : TableFor(mode)) {}

void Substitution::Apply(std::string& line) {
  for (char& c : line) c = static_cast<char>(table_[static_cast<unsigned char>(c)]);
}

}  // namespace slovokrut::cli

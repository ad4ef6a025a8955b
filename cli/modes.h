#pragma once

// The modes of the command line, by the name the user types, with the core mode behind each.

#include <span>
#include <string_view>

#include "core/insert_syllable.h"
#include "core/substitute_letters.h"

namespace slovokrut::cli {

enum class ModeFamily { Insertion, Substitution, Replace };

struct Mode {
  std::string_view name;
  ModeFamily family;
  InsertMode insertMode;          ///< for ModeFamily::Insertion
  SubstituteMode substituteMode;  ///< for ModeFamily::Substitution
  std::string_view summary;       ///< one line for --help, in Russian
  std::string_view example;       ///< a whole command with what it does to a word
};

/// Every mode, in the order --help lists them.
std::span<const Mode> AllModes();

/// The mode called `name`, or nullptr.
const Mode* FindMode(std::string_view name);

}  // namespace slovokrut::cli

#pragma once

// The modes of the command line, by the name the user types, with the core mode behind each.

#include <span>
#include <string_view>
#include <variant>

#include "core/insert_syllable.h"
#include "core/substitute_letters.h"

namespace slovokrut::cli {

/// The find-and-replace mode, which has no mode of the core behind it.
struct FindReplace {
  bool operator==(const FindReplace&) const = default;
};

/// The mode that finds the game of a text and decodes it: the core's GuessGame.
struct Guess {
  bool operator==(const Guess&) const = default;
};

/// What a mode does: an insertion, a substitution, find and replace, or the guess.
using Operation = std::variant<InsertMode, SubstituteMode, FindReplace, Guess>;

struct Mode {
  std::string_view name;
  Operation operation;
  std::string_view summary;  ///< one line for --help, in Russian; a substitution's letters
                             ///< follow it, from its table
  std::string_view example;  ///< a whole command with what it does to a word
};

/// Every mode, in the order --help lists them.
std::span<const Mode> AllModes();

/// The mode called `name`, or nullptr.
const Mode* FindMode(std::string_view name);

/// The mode that does `operation`, or nullptr.
const Mode* ModeFor(const Operation& operation);

}  // namespace slovokrut::cli

#pragma once

// The command line's own table: its modes, by the name the user types, with the core mode
// behind each, and its options with the modes that take them. --help, the bash completion
// and the manual pages' lists of modes and options are made from it.

#include <span>
#include <string_view>
#include <variant>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"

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

/// The modes an option is for.
enum class OptionFor {
  Every,      ///< any mode, or none
  Insertion,  ///< the modes that insert a syllable
  Replace,    ///< find and replace
  Decoding,   ///< the modes that can be undone
  Guess,      ///< the guess
};

struct CliOption {
  char letter;             ///< the short form, or 0 for none
  std::string_view name;   ///< the long form, without its "--"
  std::string_view value;  ///< the name of its value in --help, empty for a switch
  /// The values it takes, space-separated, where they are a fixed few; empty for a text of
  /// the user's own or a switch.
  std::string_view choices;
  OptionFor modes;
  /// --help's words for it: the first line beside the option, the rest as printed.
  std::string_view help;
};

/// Every option, in the order --help lists them.
std::span<const CliOption> AllOptions();

/// Whether `mode` takes `option`.
bool Takes(const Mode& mode, const CliOption& option);

/// The mode called `name`, or nullptr.
const Mode* FindMode(std::string_view name);

/// The mode that does `operation`, or nullptr.
const Mode* ModeFor(const Operation& operation);

}  // namespace slovokrut::cli

#pragma once

// The parsed command line: GNU-style options anywhere among the mode and the files.

#include <optional>
#include <string>
#include <vector>

#include "cli/modes.h"

namespace slovokrut::cli {

enum class Encoding { Utf8, Cp1251 };

struct Options {
  bool help = false;
  bool version = false;
  const Mode* mode = nullptr;  ///< set unless help or version was asked for
  bool decode = false;
  /// guess: write the command line that decodes the text instead of the decoded text.
  bool which = false;
  Encoding encoding = Encoding::Utf8;
  /// The texts as typed, checked to be one line of UTF-8 each (and, where they go through
  /// the code page, to fit it); the mode says which of them it needs.
  std::optional<std::string> syllable;
  std::optional<std::string> find;
  std::optional<std::string> replacement;
  /// The same texts in code page 1251, as the check took them across, for the modes that
  /// take them so: the syllable always, the replace texts with cp1251 files.
  std::string syllableBytes;
  std::string findBytes;
  std::string replacementBytes;
  /// Inputs in order; "-" is standard input. Empty means standard input.
  std::vector<std::string> files;
};

/// Parses and checks the whole argument vector, the program name first; throws UsageError.
Options ParseOptions(int argc, char** argv);

}  // namespace slovokrut::cli

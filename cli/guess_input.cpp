#include "cli/guess_input.h"

#include <cstdio>

#include "cli/cli_error.h"
#include "cli/input_lines.h"
#include "cli/line_reader.h"
#include "core/guess_verdict.h"
#include "core/printable.h"
#include "core/utf8.h"

namespace slovokrut::cli {
namespace {

// Bytes of the control character at `i` in `utf8` (a C1 control is two), or 0.
std::size_t ControlAt(const std::string& utf8, std::size_t i) {
  const auto byte = static_cast<unsigned char>(utf8[i]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
    return 2;
  }
  return 0;
}

// What printf takes to write `utf8` again, with an octal escape for every byte of a control
// character, to go in single quotes.
std::string PrintfFormat(const std::string& utf8) {
  std::string format;
  for (std::size_t i = 0; i < utf8.size();) {
    // printf would take a format that starts with '-' for an option.
    const std::size_t escaped = i == 0 && utf8[i] == '-' ? 1 : ControlAt(utf8, i);
    for (std::size_t k = 0; k < escaped; ++k) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(utf8[i + k]));
      format += octal;
    }
    if (escaped > 0) {
      i += escaped;
      continue;
    }
    const char c = utf8[i++];
    if (c == '%') {
      format += "%%";
    } else if (c == '\\') {
      format += "\\\\";
    } else if (c == '\'') {
      format += "'\\''";
    } else {
      format += c;
    }
  }
  return format;
}

// A word the shell takes as it is: letters, digits and a few marks; anything else goes in
// single quotes, and a quote inside them as '\''. A control character would act on the
// terminal that shows the word, so a text with one is written by printf instead.
std::string ShellWord(const std::string& utf8) {
  bool plain = !utf8.empty();
  bool control = false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    const auto byte = static_cast<unsigned char>(c);
    const bool safe = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ',';
    plain = plain && safe;
    control = control || ControlAt(utf8, i) != 0;
  }
  if (control) return "\"$(printf '" + PrintfFormat(utf8) + "')\"";
  if (plain && utf8.front() != '-') return utf8;
  std::string quoted = "'";
  for (const char c : utf8) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command in a sentence: as --which writes it, but a syllable too long to quote whole is
// shown cut short, as a message quotes a user's text.
std::string CommandInWords(const Game& game) {
  const auto* insertion = std::get_if<InsertionGame>(&game);
  if (insertion == nullptr) return DecodingCommand(game);
  const std::string syllable = Cp1251ToUtf8(insertion->syllable);
  const std::string quoted = Quoted(syllable);
  if (quoted == "«" + Printable(syllable) + "»") return DecodingCommand(game);
  return std::string(ModeFor(insertion->mode)->name) + " -s " + quoted + " -d";
}

}  // namespace

std::string DecodingCommand(const Game& game) {
  if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
    return std::string(ModeFor(insertion->mode)->name) + " -s " +
           ShellWord(Cp1251ToUtf8(insertion->syllable)) + " -d";
  }
  if (const auto* substitution = std::get_if<SubstitutionGame>(&game)) {
    return std::string(ModeFor(substitution->mode)->name) + " -d";
  }
  return "none";
}

void GuessInput::Read(int fd, const std::string& name) {
  LineReader reader(fd);
  Line line;
  Cp1251Text bytes;
  for (std::size_t number = 1;; ++number) {
    try {
      if (!reader.Next(line)) return;
    } catch (const InputError& e) {
      throw InputError(name + ": " + e.what());
    }
    if (encoding_ == Encoding::Cp1251) {
      text_.bytes += line.text;
    } else {
      try {
        Utf8ToCp1251(line.text, bytes);
      } catch (const InvalidUtf8& e) {
        throw InputError(RefusalText(name, number, e));
      }
      text_.bytes += bytes.bytes;
      text_.outside += bytes.outside;
    }
    // A line break is no letter, and no syllable holds one.
    text_.bytes += line.ending;
  }
}

void GuessInput::Write(Output& output) const {
  const GameGuess guess = GuessGame(text_.bytes);
  if (which_) {
    for (const GameCandidate& c : guess.candidates) output.Write(DecodingCommand(c.game) + "\n");
  }
  if (!guess.Decided()) {
    throw InputError(GuessVerdict(guess, CommandInWords) + " (все, лучшие первыми: --which)");
  }
  if (which_) return;
  if (encoding_ == Encoding::Cp1251) {
    output.Write(guess.decoded);
    return;
  }
  std::string utf8;
  Cp1251ToUtf8(guess.decoded, text_.outside, utf8);
  output.Write(utf8);
}

}  // namespace slovokrut::cli

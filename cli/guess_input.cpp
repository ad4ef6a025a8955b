/*
 * Gathers every input into one text and guesses once, at the end. Each Read appends to text_, so
 * all inputs have to be read before Write is called, and the order of the calls is the order of
 * the text. Write leaves text_ as it is and sends out either the decoded text or the commands made
 * by DecodingCommand.
 */
#include "cli/guess_input.h"

#include "cli/cli_error.h"
#include "cli/input_lines.h"
#include "cli/line_reader.h"
#include "core/guess_verdict.h"
#include "core/utf8.h"

namespace slovokrut::cli {
namespace {

// A word the shell takes as it is: letters, digits and a few marks; anything else goes in
// single quotes, and a quote inside them as '\''.
std::string ShellWord(const std::string& utf8) {
  // An empty word has to be quoted as '', or the shell would drop it and -s would take the next
  // argument.
  bool plain = !utf8.empty();
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to UTF-8 characters beyond ASCII, so a Russian syllable stays
    // unquoted.
    const bool safe = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ',';
    plain = plain && safe;
  }
  if (plain && utf8.front() != '-') return utf8;
  std::string quoted = "'";
  // The quote is closed, an escaped one added and the quote reopened: a'b becomes 'a'\''b'.
  for (const char c : utf8) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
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
      // Characters that code page 1251 lacks are collected in the same order as the bytes, and
      // Write hands them back when it converts the result to UTF-8.
      text_.outside += bytes.outside;
    }
    // A line break is no letter, and no syllable holds one.
    text_.bytes += line.ending;
  }
}

void GuessInput::Write(Output& output) const {
  const GameGuess guess = GuessGame(text_.bytes);
  // Written before the check below, so an ambiguous text still yields its candidates ahead of the
  // error.
  if (which_) {
    for (const GameCandidate& c : guess.candidates) output.Write(DecodingCommand(c.game) + "\n");
  }
  if (!guess.Decided()) {
    throw InputError(GuessVerdict(guess, DecodingCommand) + " (все, лучшие первыми: --which)");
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

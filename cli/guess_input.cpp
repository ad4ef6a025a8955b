#include "cli/guess_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "cli/cli_error.h"
#include "cli/input_lines.h"
#include "cli/line_encoding.h"
#include "cli/piece_input.h"
#include "cli/piece_stream.h"
#include "cli/system_error_text.h"
#include "core/guess/guess_verdict.h"
#include "core/guess/streamed_guess.h"
#include "core/text/utf8.h"
#include "core/words/printable.h"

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

namespace {

// Bytes read at a time on either reading.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// Reads what is there up to `size` bytes; 0 at the end. Throws InputError (without a name).
std::size_t ReadSome(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = read(fd, into, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw InputError("ошибка чтения: " + SystemErrorText(errno));
  }
}

// Where a block of UTF-8 stops being whole characters: before a last character that it cuts.
std::size_t WholeCharacters(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if (IsUtf8Continuation(byte)) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

// Hands `to` everything on `fd` from where it stands, through `block`.
template <typename To>
void ReadAll(int fd, std::vector<char>& block, To to) {
  block.resize(kBlockBytes);
  for (std::size_t n; (n = ReadSome(fd, block.data(), block.size())) > 0;) {
    to(std::string_view(block.data(), n));
  }
}

int TemporaryFile() {
  const char* set = std::getenv("TMPDIR");
  const std::string dir = set != nullptr && *set != '\0' ? set : "/tmp";
  int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a name no one can guess, gone at once.
    std::string path = dir + "/slovokrut-XXXXXX";
    fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) unlink(path.c_str());
  }
  if (fd < 0) {
    throw InputError("не удаётся создать временный файл в " + Quoted(dir) + ": " +
                     SystemErrorText(errno));
  }
  return fd;
}

void WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      throw InputError("не удаётся записать временный файл: " +
                       SystemErrorText(n < 0 ? errno : ENOSPC));
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

// The options of the mode that undoes `game`.
Options DecodingOptions(const Game& game, Encoding encoding) {
  Options options;
  options.encoding = encoding;
  options.decode = true;
  if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
    options.mode = ModeFor(insertion->mode);
    options.syllable = Cp1251ToUtf8(insertion->syllable);
    options.syllableBytes = insertion->syllable;
  } else {
    options.mode = ModeFor(std::get<SubstitutionGame>(game).mode);
  }
  return options;
}

const Game& GameOf(const LineRun& run) { return run.guess.candidates.front().game; }

// The pieces of the text through the way of each run's game in turn, as the mode that undoes
// it goes through them; a run's lines end where the piece is cut for the next run, whose way
// starts afresh. A text that no game made in a run goes as it is.
class RunsStream : public PieceStream {
 public:
  RunsStream(const std::vector<LineRun>& runs, Encoding encoding)
      : runs_(runs), encoding_(encoding) {
    // The largest carry of any run's way, for the input's buffer.
    const Game* last = nullptr;
    for (const LineRun& run : runs_) {
      const Game& game = GameOf(run);
      if (std::holds_alternative<NoGame>(game) || (last != nullptr && *last == game)) continue;
      carry_ = std::max(carry_, LineEncoding(DecodingOptions(game, encoding_)).Stream().Carry());
      last = &game;
    }
  }

  void Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) override {
    while (!piece.empty()) {
      PieceStream* stream = StreamOfLine(input, output);
      // The lines of the piece in this run: all of them in the last.
      std::size_t length = piece.size();
      if (run_ + 1 < runs_.size()) {
        length = 0;
        for (std::size_t left = runs_[run_].firstLine + runs_[run_].lineCount - line_;
             left > 0 && length < piece.size(); --left) {
          const std::size_t nl = piece.find('\n', length);
          length = nl == std::string_view::npos ? piece.size() : nl + 1;
        }
      }
      const std::string_view mine = piece.substr(0, length);
      // A part of a line that continues holds no line break, and the stream may leave the end
      // of it for the next piece.
      const bool partOfLine = continues && length == piece.size();
      if (stream == nullptr) {
        output.Write(mine);
        input.Consume(mine.size());
      } else {
        stream->Feed(mine, partOfLine, input, output);
      }
      if (partOfLine) return;
      line_ += static_cast<std::size_t>(std::count(mine.begin(), mine.end(), '\n'));
      piece.remove_prefix(length);
    }
  }

  void Finish(PieceInput& input, Output& output) override {
    if (way_) way_->Stream().Finish(input, output);
  }

  std::size_t Carry() const override { return carry_; }
  bool CountsCharacters() const override { return encoding_ == Encoding::Utf8; }

 private:
  // The way of the run that line `line_` is in, made when the run starts; none for NoGame.
  PieceStream* StreamOfLine(PieceInput& input, Output& output) {
    while (run_ + 1 < runs_.size() && line_ >= runs_[run_].firstLine + runs_[run_].lineCount) {
      ++run_;
    }
    if (wayRun_ != run_) {
      // The last run's way is done with.
      if (way_) way_->Stream().Finish(input, output);
      way_.reset();
      wayRun_ = run_;
      const Game& game = GameOf(runs_[run_]);
      if (!std::holds_alternative<NoGame>(game)) {
        way_.emplace(DecodingOptions(game, encoding_));
        way_->Stream().Reset();
      }
    }
    return way_ ? &way_->Stream() : nullptr;
  }

  const std::vector<LineRun>& runs_;
  Encoding encoding_;
  std::size_t carry_ = 4;
  std::size_t run_ = 0;
  std::size_t line_ = 0;  // of the text, counted from 0: the one the next piece starts in
  std::optional<LineEncoding> way_;
  std::size_t wayRun_ = std::numeric_limits<std::size_t>::max();  // the run `way_` is for
};

}  // namespace

GuessInput::~GuessInput() {
  if (again_ >= 0) close(again_);
}

void GuessInput::StartKeeping() {
  const int file = TemporaryFile();
  // The one regular input so far is kept as well, from where its reading began.
  if (again_ >= 0) {
    if (lseek(again_, againFrom_, SEEK_SET) < 0) {
      close(file);
      throw InputError(name_ + ": ошибка чтения: " + SystemErrorText(errno));
    }
    try {
      ReadAll(again_, block_,
              [file](std::string_view bytes) { WriteAll(file, bytes.data(), bytes.size()); });
    } catch (const InputError& e) {
      close(file);
      throw InputError(name_ + ": " + e.what());
    }
    close(again_);
  }
  again_ = file;
  againFrom_ = 0;
  kept_ = true;
}

void GuessInput::Keep(const char* bytes, std::size_t size) {
  if (kept_) WriteAll(again_, bytes, size);
}

void GuessInput::Read(int fd, const std::string& name) {
  ++inputs_;
  name_ = name;
  line_ = 1;
  lineBytes_ = 0;
  carry_.clear();
  // --which reads nothing again.
  if (!which_) {
    struct stat info {};
    const off_t at = lseek(fd, 0, SEEK_CUR);
    const int copy = inputs_ == 1 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && at >= 0
                         ? fcntl(fd, F_DUPFD_CLOEXEC, 0)
                         : -1;
    if (copy >= 0) {
      again_ = copy;
      againFrom_ = at;
    } else if (!kept_) {
      StartKeeping();
    }
  }
  block_.resize(kBlockBytes);
  for (;;) {
    std::size_t n = 0;
    try {
      n = ReadSome(fd, block_.data(), block_.size());
    } catch (const InputError& e) {
      throw InputError(name + ": " + e.what());
    }
    Keep(block_.data(), n);
    Weigh(std::string_view(block_.data(), n), n == 0, name);
    if (n == 0) return;
  }
}

void GuessInput::Weigh(std::string_view bytes, bool last, const std::string& name) {
  if (encoding_ == Encoding::Cp1251) {
    guess_.Add(bytes);
    return;
  }
  std::string_view text = bytes;
  if (!carry_.empty()) {
    carry_.append(bytes);
    text = carry_;
  }
  const std::size_t whole = last ? text.size() : WholeCharacters(text);
  try {
    Utf8ToCp1251(text.substr(0, whole), bytes_);
  } catch (const InvalidUtf8& e) {
    // Its place in its line, which may have begun in a block before.
    const std::string_view before = text.substr(0, e.offset());
    const std::size_t lineBreak = before.rfind('\n');
    const std::size_t inLine =
        lineBreak == std::string_view::npos ? lineBytes_ + e.offset() : e.offset() - lineBreak - 1;
    const std::size_t line =
        line_ + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const auto byte = static_cast<unsigned char>(text[e.offset()]);
    throw InputError(RefusalText(name, line, InvalidUtf8(inLine, byte), text.substr(e.offset())));
  }
  guess_.Add(bytes_.bytes);
  const std::string_view done = text.substr(0, whole);
  line_ += static_cast<std::size_t>(std::count(done.begin(), done.end(), '\n'));
  const std::size_t lineBreak = done.rfind('\n');
  lineBytes_ = lineBreak == std::string_view::npos ? lineBytes_ + whole : whole - lineBreak - 1;
  carry_ = std::string(text.substr(whole));
}

void GuessInput::Write(Output& output) {
  const std::vector<LineRun> runs = guess_.Finish();
  if (const auto& mistake = guess_.Mistake()) {
    throw InputError(*mistake + (encoding_ == Encoding::Cp1251
                                     ? " (текст в UTF-8 читается без -e cp1251)"
                                     : ""));
  }
  bool decided = true;
  for (const LineRun& run : runs) decided = decided && run.guess.Decided();
  if (which_) {
    if (runs.size() <= 1) {
      // A text of one game: its command, or its candidates, one a line.
      if (runs.empty()) output.Write(DecodingCommand(NoGame{}) + "\n");
      for (const LineRun& run : runs) {
        for (const GameCandidate& c : run.guess.candidates) {
          output.Write(DecodingCommand(c.game) + "\n");
        }
      }
    } else {
      for (const LineRun& run : runs) {
        std::string commands;
        for (const GameCandidate& c : run.guess.candidates) {
          if (!commands.empty()) commands += " или ";
          commands += DecodingCommand(c.game);
        }
        output.Write(RunLines(run) + ": " + commands + "\n");
      }
    }
  }
  if (!decided) {
    throw InputError(LinesVerdict(runs, CommandInWords) + " (все, лучшие первыми: --which)");
  }
  if (which_ || runs.empty()) return;
  WriteDecoded(runs, output);
}

void GuessInput::WriteDecoded(const std::vector<LineRun>& runs, Output& output) {
  const std::string name = inputs_ == 1 ? name_ : "входные данные";
  if (lseek(again_, againFrom_, SEEK_SET) < 0) {
    throw InputError(name + ": ошибка чтения: " + SystemErrorText(errno));
  }
  if (runs.size() == 1 && std::holds_alternative<NoGame>(GameOf(runs.front()))) {
    // The text as it is, whatever the length of its lines.
    try {
      ReadAll(again_, block_, [&output](std::string_view bytes) { output.Write(bytes); });
    } catch (const InputError& e) {
      throw InputError(name + ": " + e.what());
    }
    return;
  }
  RunsStream stream(runs, encoding_);
  TransformInput(again_, name, stream, output);
}

}  // namespace slovokrut::cli

#include "cli/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include "cli/cli_error.h"
#include "cli/guess_input.h"
#include "cli/help.h"
#include "cli/input_lines.h"
#include "cli/line_encoding.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/system_error_text.h"
#include "core/words/failure_words.h"
#include "core/words/printable.h"

namespace slovokrut::cli {
namespace {

constexpr char kStdinName[] = "стандартный ввод";

void Report(const std::string& message) {
  const std::string line = "slovokrut-cli: " + message + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// A closed standard descriptor would be taken by the first file opened, which would then be
// read as standard input or written as the output. Each closed one is held open on /dev/null
// the other way round, so that reading standard input or writing the output fails as it
// would on the closed descriptor, and messages go nowhere, as they would.
void HoldClosedStandardDescriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

// The output's file, when it is one that reading an input could meet.
struct OutputFile {
  bool regular = false;
  dev_t device = 0;
  ino_t inode = 0;
};

OutputFile StandardOutputFile() {
  struct stat info {};
  if (fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {true, info.st_dev, info.st_ino};
}

// An open input, closed when it goes out of scope unless it is standard input.
class Input {
 public:
  Input(const std::string& path, const OutputFile& output) {
    if (path == "-") {
      name_ = kStdinName;
    } else {
      // An empty name would leave nothing between the colons of the message.
      name_ = path.empty() ? Quoted(path) : Printable(path);
      fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) throw InputError(name_ + ": не удаётся открыть: " + SystemErrorText(errno));
    }
    struct stat info {};
    if (fstat(fd_, &info) != 0) return;  // reading will say what is wrong
    if (S_ISDIR(info.st_mode)) {
      Close();
      throw InputError(name_ + ": " + SystemErrorText(EISDIR));
    }
    // As cat does: the output appended to the file being read would be read again, and again.
    if (output.regular && info.st_dev == output.device && info.st_ino == output.inode &&
        lseek(fd_, 0, SEEK_CUR) < info.st_size) {
      Close();
      throw InputError(name_ + ": входной файл совпадает с файлом вывода");
    }
    if (fd_ != STDIN_FILENO) posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  }
  ~Input() { Close(); }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

 private:
  void Close() {
    if (fd_ != STDIN_FILENO) close(fd_);
    fd_ = STDIN_FILENO;
  }

  int fd_ = STDIN_FILENO;
  std::string name_;
};

int Transform(const Options& options) {
  // The guess reads every input whole before it writes anything.
  const bool guessing = std::holds_alternative<Guess>(options.mode->operation);
  GuessInput guess(options.encoding, options.which);
  std::optional<LineEncoding> encoding;
  if (!guessing) encoding.emplace(options);
  Output output(STDOUT_FILENO);
  const std::vector<std::string> stdinOnly = {"-"};
  const std::vector<std::string>& files = options.files.empty() ? stdinOnly : options.files;
  const OutputFile outputFile = StandardOutputFile();
  // The lines before a failure stay written, and nothing follows them. A write that fails
  // here concerns those earlier lines, so it is the failure reported.
  try {
    for (const std::string& file : files) {
      const Input input(file, outputFile);
      if (guessing) {
        guess.Read(input.fd(), input.name());
      } else {
        TransformInput(input.fd(), input.name(), *encoding, output);
      }
    }
    if (guessing) guess.Write(output);
  } catch (const OutputError&) {
    throw;
  } catch (...) {
    // A refused input, or memory run out: what was done before it is written all the same.
    output.Flush();
    throw;
  }
  output.Flush();
  return 0;
}

}  // namespace

int Run(int argc, char** argv) {
  HoldClosedStandardDescriptors();
  try {
    const Options options = ParseOptions(argc, argv);
    if (options.help || options.version) {
      const std::string text = options.help ? HelpText() : VersionText();
      Output output(STDOUT_FILENO);
      output.Write(text);
      output.Flush();
      return 0;
    }
    return Transform(options);
  } catch (const UsageError& e) {
    Report(std::string(e.what()) + " (справка: slovokrut-cli --help)");
    return kExitUsageError;
  } catch (...) {
    Report(FailureWords(std::current_exception()));
    return kExitFailure;
  }
}

}  // namespace slovokrut::cli

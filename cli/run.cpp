#include "cli/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/cli_error.h"
#include "cli/help.h"
#include "cli/line_processor.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/system_error_text.h"
#include "cli/transform_input.h"

namespace slovokrut::cli {
namespace {

constexpr char kStdinName[] = "стандартный ввод";

void Report(const std::string& message) {
  const std::string line = "slovokrut-cli: " + message + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// An open input, closed when it goes out of scope unless it is standard input.
class Input {
 public:
  explicit Input(const std::string& path) {
    if (path == "-") {
      name_ = kStdinName;
      return;
    }
    name_ = path;
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw InputError(path + ": не удаётся открыть: " + SystemErrorText(errno));
    struct stat info {};
    if (fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
      close(fd_);
      throw InputError(path + ": " + SystemErrorText(EISDIR));
    }
    posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  }
  ~Input() {
    if (fd_ != STDIN_FILENO) close(fd_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

 private:
  int fd_ = STDIN_FILENO;
  std::string name_;
};

int Transform(const Options& options) {
  std::unique_ptr<LineProcessor> processor = MakeLineProcessor(options);
  Output output(STDOUT_FILENO);
  const std::vector<std::string> stdinOnly = {"-"};
  const std::vector<std::string>& files = options.files.empty() ? stdinOnly : options.files;
  try {
    for (const std::string& file : files) {
      const Input input(file);
      TransformInput(input.fd(), input.name(), *processor, output);
    }
    output.Flush();
  } catch (const InputError& e) {
    // The lines before the failure stay written; nothing follows them.
    try {
      output.Flush();
    } catch (const OutputError&) {
    }
    throw;
  }
  return 0;
}

}  // namespace

int Run(int argc, char** argv) {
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
  } catch (const InputError& e) {
    Report(e.what());
    return kExitFailure;
  } catch (const OutputError& e) {
    Report(e.what());
    return kExitFailure;
  } catch (const std::bad_alloc&) {
    Report("не хватает памяти");
    return kExitFailure;
  }
}

}  // namespace slovokrut::cli

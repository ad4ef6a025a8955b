#include "cli_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

extern char** environ;

namespace slovokrut::test {
namespace {

std::string ReadFile(const std::string& path, std::uintmax_t from = 0) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the child's output will begin in the file it appends to: the size of a regular file,
// 0 for one that is not there yet, and none for any other file, whose bytes are not read back.
std::optional<std::uintmax_t> AppendStart(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return 0;
  if (!std::filesystem::is_regular_file(status)) return std::nullopt;
  return std::filesystem::file_size(path);
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, const std::string& input,
                 const Child& child) {
  const TempDir dir;
  const std::string in = child.inputFrom.empty() ? dir.Write("stdin", input) : child.inputFrom;
  const std::string out =
      child.appendOutputTo.empty() ? dir.path() + "/stdout" : child.appendOutputTo;
  const std::string err = dir.path() + "/stderr";
  const std::optional<std::uintmax_t> appendStart =
      child.appendOutputTo.empty() ? std::nullopt : AppendStart(out);

  // Looked up before the fork, since the lookup is no mere system call.
  const passwd* nobody = nullptr;
  if (child.asNobody && geteuid() == 0) {
    nobody = getpwnam("nobody");
    if (nobody == nullptr) throw std::runtime_error("no user nobody");
  }
  const uid_t nobodyUser = nobody != nullptr ? nobody->pw_uid : 0;
  const gid_t nobodyGroup = nobody != nullptr ? nobody->pw_gid : 0;
  // nobody may not reach the build folder (a checkout in /root, mode 700), so it runs a copy
  // of the program from a folder of its own that it may enter.
  std::optional<TempDir> programDir;
  std::string program = SLOVOKRUT_CLI_PATH;
  if (nobody != nullptr) {
    namespace fs = std::filesystem;
    programDir.emplace();
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(programDir->path(), open);
    program = programDir->path() + "/" + fs::path(program).filename().string();
    fs::copy_file(SLOVOKRUT_CLI_PATH, program);
    fs::permissions(program, open);
  }

  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = child.environment;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The writer of a piped input, a child of its own.
  int piped[2] = {-1, -1};
  pid_t writer = -1;
  if (child.pipedTimes != 0) {
    if (pipe(piped) != 0) throw std::runtime_error("pipe failed");
    writer = fork();
    if (writer < 0) throw std::runtime_error("fork failed");
    if (writer == 0) {
      close(piped[0]);
      for (std::size_t i = 0; i < child.pipedTimes; ++i) {
        for (std::size_t at = 0; at < input.size();) {
          const ssize_t n = write(piped[1], input.data() + at, input.size() - at);
          if (n <= 0) _exit(0);
          at += static_cast<std::size_t>(n);
        }
      }
      _exit(0);
    }
    close(piped[1]);
  }

  // Everything the child needs is made before the fork, which leaves it only system calls.
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int outFlags = O_WRONLY | O_CREAT | (child.appendOutputTo.empty() ? O_TRUNC : O_APPEND);
    const int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), outFlags, 0644),
                        open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
    for (int fd = 0; fd < 3; ++fd) {
      if (fds[fd] < 0 || dup2(fds[fd], fd) < 0) _exit(127);
    }
    if (piped[0] >= 0 && dup2(piped[0], STDIN_FILENO) < 0) _exit(127);
    for (int fd = 3; fd < 64; ++fd) close(fd);
    if (child.closedInput) close(STDIN_FILENO);
    if (child.nonBlockingInput) {
      // The writer stays open in the child itself, so that reading finds no end, only no data.
      int pipeFds[2];
      if (pipe(pipeFds) != 0 || dup2(pipeFds[0], STDIN_FILENO) < 0 ||
          fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK) != 0) {
        _exit(127);
      }
      close(pipeFds[0]);
    }
    if (child.pipedInput) {
      // A second child writes the input into the pipe that standard input becomes.
      int pipeFds[2];
      if (pipe(pipeFds) != 0) _exit(127);
      const pid_t writer = fork();
      if (writer < 0) _exit(127);
      if (writer == 0) {
        close(pipeFds[0]);
        char buffer[65536];
        for (ssize_t n; (n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) {
          for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(pipeFds[1], buffer + done, static_cast<std::size_t>(n - done));
            if (w <= 0) _exit(1);
            done += w;
          }
        }
        _exit(0);
      }
      if (dup2(pipeFds[0], STDIN_FILENO) < 0) _exit(127);
      close(pipeFds[0]);
      close(pipeFds[1]);
    }
    if (child.memoryLimit != 0) {
      const rlimit limit = {child.memoryLimit, child.memoryLimit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    // The groups first: once the user is nobody, it may change them no more.
    if (nobody != nullptr &&
        (setgroups(0, nullptr) != 0 || setgid(nobodyGroup) != 0 || setuid(nobodyUser) != 0)) {
      _exit(127);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (writer > 0) {
    // A program that stopped early leaves the writer with no reader, which ends it.
    close(piped[0]);
    int writerStatus = 0;
    waitpid(writer, &writerStatus, 0);
  }

  CliResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (child.appendOutputTo.empty()) {
    result.out = ReadFile(out);
  } else if (std::error_code error; appendStart && std::filesystem::is_regular_file(out, error)) {
    // What the child appended, past what the file held before.
    result.out = ReadFile(out, *appendStart);
  }
  result.err = ReadFile(err);
  return result;
}

}  // namespace slovokrut::test

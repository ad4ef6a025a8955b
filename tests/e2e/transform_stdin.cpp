// The expected result of an insertion button: reads the lines of a pane as code page 1251 on
// standard input, one per line, and writes what TransformLines makes of them.
//   transform_stdin MODE SYLLABLE     MODE 1, 2 or 3; SYLLABLE in code page 1251

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/window/transform_lines.h"
#include "core/words/transform_error.h"

int main(int argc, char** argv) {
  using namespace slovokrut;
  using namespace slovokrut::window;
  if (argc != 3) {
    std::fprintf(stderr, "usage: transform_stdin MODE SYLLABLE\n");
    return 2;
  }
  const int mode = std::atoi(argv[1]);
  if (mode < 1 || mode > 3) {
    std::fprintf(stderr, "MODE is 1, 2 or 3\n");
    return 2;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(std::cin, line);) lines.push_back(line);
  try {
    TransformLines(LineList(lines), std::string(argv[2]), Insertion(static_cast<InsertMode>(mode)),
                   [](std::string_view line) { std::cout << line << '\n'; });
  } catch (const TransformError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

// Commits one fault of the kind named by its argument and, should the program survive it,
// says so and exits 0 (a leak is only found at exit). The sanitizer build expects every fault to
// stop the program with a report: a build that only warns, or recovers and runs on, would let
// findings pass CI.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Opaque to the optimiser, so the faults below survive to run time.
volatile int g_index = 0;
volatile int g_value = INT_MAX;
char g_buffer[20];
void* volatile g_kept;

}  // namespace

int main(int argc, char** argv) {
  const std::string_view fault = argc > 1 ? argv[1] : "";
  if (fault == "global-overflow") {
    // A fixed work buffer written one byte past its end, through a pointer as the core does.
    char* volatile p = g_buffer;
    g_index = sizeof g_buffer;
    p[g_index] = 'x';
  } else if (fault == "heap-overflow") {
    g_kept = std::malloc(8);
    char* volatile p = static_cast<char*>(g_kept);
    g_index = 8;
    p[g_index] = 'x';
    std::free(g_kept);
  } else if (fault == "use-after-free") {
    g_kept = std::malloc(8);
    std::free(g_kept);
    g_index = static_cast<char*>(g_kept)[0];
  } else if (fault == "signed-overflow") {
    g_value = g_value + 1;
  } else if (fault == "shift") {
    g_index = 40;
    g_value = 1 << g_index;
  } else if (fault == "leak") {
    // Found only once main returns.
    g_kept = std::malloc(64);
    g_kept = nullptr;
    return 0;
  } else {
    std::fprintf(stderr, "unknown fault\n");
    return 2;
  }
  std::fprintf(stderr, "survived the fault\n");
  return 0;
}

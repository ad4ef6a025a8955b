// Highway's checks, which its headers keep in builds with assertions (the sanitizer and the
// fuzzing builds), report through hwy::Abort, which its shared library would define; the
// core does not link that library (core/kernels/byte_kernels_simd.cpp says why), so it is here.

#include <hwy/base.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace hwy {

HWY_NORETURN void Abort(const char* file, int line, const char* format, ...) {
  std::fprintf(stderr, "Highway's check failed at %s:%d: ", file, line);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace hwy

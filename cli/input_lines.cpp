#include "cli/input_lines.h"

#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/cli_error.h"
#include "cli/line_reader.h"
#include "core/utf8.h"

namespace slovokrut::cli {
namespace {

std::size_t CountNewlines(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  std::size_t count = 0;
#if defined(__SSE2__)
  // Each byte lane counts its newlines (a match is -1, subtracted), summed before it can wrap.
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16) {
    __m128i lanes = zero;
    for (int k = 0; k < 255 && end - p >= 16; ++k, p += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, newline));
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; p < end; ++p) count += *p == '\n';
  return count;
}

}  // namespace

std::string RefusalText(const std::string& name, std::size_t number, const TransformError& e) {
  const bool utf8 = dynamic_cast<const InvalidUtf8*>(&e) != nullptr;
  return name + ": " + RefusalWords(e, number) +
         (utf8 ? "; текст в cp1251 читается с -e cp1251" : "");
}

void TransformLines(std::string_view lines, const std::string& name, std::size_t& number,
                    LineEncoding& encoding, Output& output) {
  std::string result;
  while (!lines.empty()) {
    const std::size_t done = encoding.ProcessLines(lines, output);
    if (done > 0) {
      number += CountNewlines(lines.substr(0, done));
      lines.remove_prefix(done);
      if (lines.empty()) break;
    }
    const std::size_t nl = lines.find('\n');
    const std::size_t length = nl == std::string_view::npos ? lines.size() : nl + 1;
    const Line line = SplitLine(lines.substr(0, length));
    try {
      encoding.Process(line.text, result);
    } catch (const TransformError& e) {
      throw InputError(RefusalText(name, number, e));
    }
    output.Write(result);
    output.Write(line.ending);
    ++number;
    lines.remove_prefix(length);
  }
}

void TransformInput(int fd, const std::string& name, LineEncoding& encoding, Output& output,
                    std::size_t bufferSize) {
  LineReader reader(fd, bufferSize);
  std::string_view lines;
  // The number of the first line in `lines`.
  std::size_t number = 1;
  for (;;) {
    try {
      if (!reader.NextLines(lines)) return;
    } catch (const InputError& e) {
      throw InputError(name + ": " + e.what());
    }
    TransformLines(lines, name, number, encoding, output);
  }
}

}  // namespace slovokrut::cli

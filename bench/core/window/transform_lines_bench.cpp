// Throughput of the window's per-row driver over a large generated Russian text.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/text/letters.h"
#include "core/window/transform_lines.h"

namespace slovokrut::window {
namespace {

// Deterministic lines of Russian-looking words, 40 to 120 bytes each.
std::vector<std::string> Corpus(std::size_t lines) {
  // The fixed seed yields the same text in each run, so timings stay comparable; adding, removing
  // or reordering a draw changes all the text after it.
  std::mt19937 random(1251);
  std::vector<std::string> out;
  out.reserve(lines);
  for (std::size_t i = 0; i < lines; ++i) {
    std::string line;
    // A lower bound, 40 to 120: a word once begun is finished, so a line at 119 of 120 can still
    // grow by 9 letters and ", " to 130.
    const std::size_t length = 40 + random() % 81;
    while (line.size() < length) {
      const int word = 2 + random() % 8;
      for (int k = 0; k < word; ++k) {
        const int position = 1 + random() % kAlphabetSize;
        // The draw is skipped for k > 0, so only a word's first letter can be a capital, about one
        // in five.
        const auto letterCase =
            (k == 0 && random() % 5 == 0) ? LetterCase::Upper : LetterCase::Lower;
        line += static_cast<char>(LetterAt(position, letterCase));
      }
      line += random() % 7 == 0 ? ", " : " ";
    }
    out.push_back(line);
  }
  return out;
}

const LineList& Source() {
  // Built on the first call and then shared, so both benchmarks transform the same lines.
  static const LineList source(Corpus(100000));
  return source;
}

// Counts input bytes, so a transformation that lengthens lines isn't credited for its longer
// output.
std::int64_t SourceBytes() {
  std::int64_t bytes = 0;
  for (std::size_t i = 0; i < Source().Count(); ++i) bytes += Source().Line(i).size();
  return bytes;
}

void Run(benchmark::State& state, std::optional<std::string_view> syllable,
         const Transformation& transform) {
  std::size_t out = 0;
  for (auto _ : state) {
    TransformLines(Source(), syllable, transform,
                   [&out](std::string_view line) { out += line.size(); });
  }
  // Keeps the summed sizes observable, so the compiler can't drop them as unused.
  benchmark::DoNotOptimize(out);
  state.SetBytesProcessed(state.iterations() * SourceBytes());
}

void VowelEcho(benchmark::State& state) {
  Run(state, "\xF1", Insertion(InsertMode::VowelEcho));  // "с"
}

void AlphabetReverse(benchmark::State& state) {
  Run(state, std::nullopt, Substitution(SubstituteMode::AlphabetReverse));
}

BENCHMARK(VowelEcho)->Unit(benchmark::kMillisecond);
BENCHMARK(AlphabetReverse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slovokrut::window

BENCHMARK_MAIN();

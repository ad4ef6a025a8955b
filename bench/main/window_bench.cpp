// The window's commands on a large source pane, each next to the cost of the pane taking the
// same text with setPlainText in the same run: the "per_setPlainText" counter is that ratio.
// Find and replace runs at two sizes, whose times should grow in proportion (one occurrence
// per row).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "main/main.h"

namespace {

QString Source(int rows) {
  QString text;
  for (int i = 0; i < rows; ++i) text += QStringLiteral("та мама мыла раму %1\n").arg(i);
  return text;
}

/// Seconds the source pane takes to hold `rows` rows through setPlainText and lay them out.
double SetPlainTextSeconds(int rows) {
  static std::map<int, double> measured;
  if (auto it = measured.find(rows); it != measured.end()) return it->second;
  const QString text = Source(rows);
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    TForm1 form;
    const auto start = std::chrono::steady_clock::now();
    form.ui.RichEdit1->setPlainText(text);
    benchmark::DoNotOptimize(form.ui.RichEdit1->Lines().Count());
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return measured[rows] = best;
}

void Report(benchmark::State& state, int rows, double seconds, int iterations) {
  state.counters["rows"] = rows;
  state.counters["per_setPlainText"] = seconds / iterations / SetPlainTextSeconds(rows);
}

void BM_SetPlainText(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const QString text = Source(rows);
  TForm1 form;
  for (auto _ : state) {
    form.ui.RichEdit1->setPlainText(text);
    benchmark::DoNotOptimize(form.ui.RichEdit1->Lines().Count());
  }
  state.counters["rows"] = rows;
}

template <void (TForm1::*Command)()>
void BM_BatchCommand(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TForm1 form;
  form.ui.RichEdit1->setPlainText(Source(rows));
  form.ui.RichEdit1->Lines().Count();
  double seconds = 0;
  int iterations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    form.ui.RichEdit2->clear();
    form.ui.Edit7->setText(QStringLiteral("Edit7"));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    (form.*Command)();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++iterations;
  }
  if (form.ui.RichEdit2->toPlainText().count(u'\n') != rows) state.SkipWithError("lines lost");
  Report(state, rows, seconds, iterations);
}

void BM_FindReplace(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TForm1 form;
  form.ui.RichEdit1->setPlainText(Source(rows));
  form.ui.RichEdit1->Lines().Count();
  double seconds = 0;
  int iterations = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    form.Button1Click();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++iterations;
  }
  if (form.ui.RichEdit2->toPlainText().count(QStringLiteral("ляй")) != rows) {
    state.SkipWithError("occurrences left");
  }
  Report(state, rows, seconds, iterations);
  state.counters["occurrences"] = rows;
}

BENCHMARK(BM_SetPlainText)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BatchCommand, &TForm1::Button3Click)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BatchCommand, &TForm1::Button7Click)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindReplace)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

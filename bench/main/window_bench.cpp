// The window's commands on large texts, in a shown window, each next to the time the output
// pane takes to show the command's result through setPlainText in the same run: the
// "per_setPlainText" counter is that ratio. A time runs from the click to the window having
// caught up: the pane's layout finished and every pending paint done.
//
// The window is shown and exposed before anything is measured, on whatever platform Qt runs
// on: offscreen by default, or a real display with QT_QPA_PLATFORM=xcb (under Xvfb, say).

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "main/controls/error_box.h"
#include "main/main.h"
#include "main/startup/application.h"
#include "main/startup/window_placement.h"

namespace {

/// One row per occurrence of "та", the find text's preset; 18 characters a row with its
/// break, so that 50,000 of them and their replacements fit the pane's limit.
QString Rows(int rows) {
  QString text;
  text.reserve(rows * 24);
  for (int i = 0; i < rows; ++i) text += QStringLiteral("та мама мыла %1\n").arg(i % 1000, 3);
  return text;
}

struct ShownForm {
  TForm1 form;

  ShownForm() {
    PlaceAtDesignedFrame(form);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) qFatal("the window was never exposed");
  }
};

/// Finishes the pane's layout, which it would otherwise do bit by bit while idle, and
/// paints whatever waits to be painted.
void CatchUp(TRichEdit& pane) {
  pane.document()->documentLayout()->documentSize();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

template <typename Work>
double Seconds(TRichEdit& pane, Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  CatchUp(pane);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Best of three: a shown output pane taking `text` through setPlainText.
double SetPlainTextSeconds(const QString& text) {
  static std::map<QString, double> measured;
  if (auto it = measured.find(text); it != measured.end()) return it->second;
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    ShownForm shown;
    TRichEdit& pane = *shown.form.ui.RichEdit2;
    best = std::min(best, Seconds(pane, [&] { pane.setPlainText(text); }));
  }
  return measured[text] = best;
}

/// A button of the window, clicked as the user clicks it: through the handler's guard, with
/// the busy cursor. Named in the generated class that declares the components.
using Button = TButton* Ui_TForm1::*;

/// Times a click on `button` once an iteration, each time from an empty output pane, and
/// reports the time next to setPlainText of the result; returns the result.
QString TimeCommand(benchmark::State& state, TForm1& form, Button button) {
  TRichEdit& output = *form.ui.RichEdit2;
  double seconds = 0;
  int iterations = 0;
  QString result;
  for (auto _ : state) {
    output.clear();
    form.ui.Edit7->setText(QStringLiteral("Edit7"));
    CatchUp(output);
    const double once = Seconds(output, [&] { (form.ui.*button)->click(); });
    state.SetIterationTime(once);
    seconds += once;
    ++iterations;
    result = output.toPlainText();
  }
  state.counters["per_setPlainText"] = seconds / iterations / SetPlainTextSeconds(result);
  state.counters["characters"] = static_cast<double>(result.size());
  return result;
}

template <Button kButton>
void BM_BatchCommand(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ShownForm shown;
  shown.form.ui.RichEdit1->setPlainText(Rows(rows));
  CatchUp(*shown.form.ui.RichEdit1);
  if (TimeCommand(state, shown.form, kButton).count(u'\n') != rows) {
    state.SkipWithError("rows lost");
  }
  state.counters["rows"] = rows;
}

void BM_FindReplace(benchmark::State& state) {
  const int occurrences = static_cast<int>(state.range(0));
  ShownForm shown;
  shown.form.ui.RichEdit1->setPlainText(Rows(occurrences));
  CatchUp(*shown.form.ui.RichEdit1);
  const QString result = TimeCommand(state, shown.form, &Ui_TForm1::Button1);
  if (result.count(QStringLiteral("ляй")) != occurrences) state.SkipWithError("occurrences left");
  state.counters["occurrences"] = occurrences;
}

void BatchSizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(20000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_TEMPLATE(BM_BatchCommand, &Ui_TForm1::Button3)->Apply(BatchSizes);
BENCHMARK_TEMPLATE(BM_BatchCommand, &Ui_TForm1::Button4)->Apply(BatchSizes);
BENCHMARK_TEMPLATE(BM_BatchCommand, &Ui_TForm1::Button5)->Apply(BatchSizes);
BENCHMARK_TEMPLATE(BM_BatchCommand, &Ui_TForm1::Button6)->Apply(BatchSizes);
BENCHMARK_TEMPLATE(BM_BatchCommand, &Ui_TForm1::Button7)->Apply(BatchSizes);
BENCHMARK_TEMPLATE(BM_BatchCommand, &Ui_TForm1::Button8)->Apply(BatchSizes);
BENCHMARK_TEMPLATE(BM_BatchCommand, &Ui_TForm1::Button9)->Apply(BatchSizes);
BENCHMARK(BM_FindReplace)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// «По-большому» undone, with «Расшифровать» checked, and «Угадать», on the rows as
// «По-большому» made them.
template <Button kButton>
void BM_Decoding(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ShownForm shown;
  Ui::TForm1& ui = shown.form.ui;
  ui.RichEdit1->setPlainText(Rows(rows));
  ui.Button3->click();
  ui.RichEdit1->setPlainText(ui.RichEdit2->toPlainText());
  ui.CheckBox1->setChecked(true);
  CatchUp(*ui.RichEdit1);
  if (TimeCommand(state, shown.form, kButton) != Rows(rows)) {
    state.SkipWithError(("not decoded: " + ui.Label4->text()).toStdString().c_str());
  }
  state.counters["rows"] = rows;
}

BENCHMARK_TEMPLATE(BM_Decoding, &Ui_TForm1::Button3)->Apply(BatchSizes);
BENCHMARK_TEMPLATE(BM_Decoding, &Ui_TForm1::Button10)->Apply(BatchSizes);

// The largest text a pane of the given limit takes, source and result alike: how long a
// user waits at most, with the panes' limit where it is and where it might be.
template <Button kButton>
void BM_LargestText(benchmark::State& state) {
  const auto limit = static_cast<std::size_t>(state.range(0));
  ShownForm shown;
  TForm1& form = shown.form;
  form.ui.RichEdit1->SetTextLimit(limit);
  form.ui.RichEdit2->SetTextLimit(limit);
  // The result of 100 rows tells how many rows of result the limit leaves room for.
  form.ui.RichEdit1->setPlainText(Rows(100));
  (form.ui.*kButton)->click();
  const auto perRow = static_cast<std::size_t>(form.ui.RichEdit2->TextLength() / 100 + 1);
  const auto rows = static_cast<int>(limit / std::max<std::size_t>(perRow, 17));
  form.ui.RichEdit1->setPlainText(Rows(rows));
  CatchUp(*form.ui.RichEdit1);
  if (TimeCommand(state, form, kButton).count(u'\n') != rows) state.SkipWithError("rows lost");
  state.counters["rows"] = rows;
}

void LargestTexts(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 20)->Arg(1 << 21)->Arg(1 << 22)->UseManualTime()->Iterations(1)->Unit(
      benchmark::kMillisecond);
}

BENCHMARK_TEMPLATE(BM_LargestText, &Ui_TForm1::Button1)->Apply(LargestTexts);
BENCHMARK_TEMPLATE(BM_LargestText, &Ui_TForm1::Button3)->Apply(LargestTexts);
BENCHMARK_TEMPLATE(BM_LargestText, &Ui_TForm1::Button7)->Apply(LargestTexts);

// Every shape of text a pane may hold, from the smallest to the pane's limit: empty rows,
// rows of one letter, one paragraph of words, and all of these mixed. Each command on each
// shape, beside the paste of the same text, so that a command is never slower than getting
// its text into the window.
enum class Shape { EmptyRows, ShortRows, OneRow, Mixed };

QString ShapeText(Shape shape, int characters) {
  QString text;
  text.reserve(characters + 8192);
  switch (shape) {
    case Shape::EmptyRows:
      text = QString(characters, u'\n');
      break;
    case Shape::ShortRows:
      text = QStringLiteral("а\n").repeated(characters / 2);
      break;
    case Shape::OneRow:
      text = QStringLiteral("туман ").repeated(characters / 6);
      break;
    case Shape::Mixed:
      for (int i = 0; text.size() < characters - 5200; ++i) {
        text += u'\n';
        text += QStringLiteral("а\n");
        text += QStringLiteral("над рекой туман, ").repeated(12) + u'\n';
        if (i % 8 == 0) text += QStringLiteral("рассвет ").repeated(640) + u'\n';
      }
      break;
  }
  return text;
}

enum class Step { Paste, Template, Echo, Atbash, Decode, Guess, Replace };

/// The source pane holds `text`, pasted; the output pane is empty.
void Paste(TForm1& form, const QString& text) {
  TRichEdit& source = *form.ui.RichEdit1;
  source.clear();
  QGuiApplication::clipboard()->setText(text);
  source.setFocus();
  QTest::keyClick(&source, Qt::Key_V, Qt::ControlModifier);
}

template <Shape kShape, Step kStep>
void BM_Shape(benchmark::State& state) {
  const int characters = static_cast<int>(state.range(0));
  ShownForm shown;
  TForm1& form = shown.form;
  Ui::TForm1& ui = form.ui;
  QString text = ShapeText(kShape, characters);
  if (kStep == Step::Decode || kStep == Step::Guess) {
    // Decoded: what По-большому made of the text.
    ui.RichEdit1->setPlainText(text);
    ui.Button3->click();
    text = ui.RichEdit2->toPlainText();
    ui.RichEdit2->clear();
    ui.CheckBox1->setChecked(kStep == Step::Decode);
  }
  if (kStep == Step::Replace) {
    ui.Edit1->setText(QStringLiteral("а"));
    ui.Edit2->setText(QStringLiteral("я"));
  }
  double pasted = 0;
  double seconds = 0;
  for (auto _ : state) {
    ui.RichEdit2->clear();
    CatchUp(*ui.RichEdit2);
    const double paste = Seconds(*ui.RichEdit1, [&] { Paste(form, text); });
    double once = paste;
    if (kStep != Step::Paste) {
      Button button = kStep == Step::Template ? &Ui_TForm1::Button3
                      : kStep == Step::Echo   ? &Ui_TForm1::Button4
                      : kStep == Step::Atbash ? &Ui_TForm1::Button7
                      : kStep == Step::Guess  ? &Ui_TForm1::Button10
                      : kStep == Step::Decode ? &Ui_TForm1::Button3
                                              : &Ui_TForm1::Button1;
      once = Seconds(*ui.RichEdit2, [&] { (ui.*button)->click(); });
    }
    state.SetIterationTime(once);
    pasted += paste;
    seconds += once;
  }
  if (kStep != Step::Paste && ui.RichEdit2->TextLength() == 0 && !text.trimmed().isEmpty()) {
    state.SkipWithError(("nothing in the output pane: " + ui.Label4->text()).toStdString().c_str());
  }
  state.counters["characters"] = characters;
  state.counters["rows"] = static_cast<double>(ui.RichEdit1->Lines().Count());
  state.counters["paste_s"] = pasted / static_cast<double>(state.iterations());
  state.counters["per_paste"] = seconds / pasted;
  if (kStep != Step::Paste) {
    // What showing the result alone takes: the rest is the command's own work.
    const QString result = ui.RichEdit2->toPlainText();
    state.counters["per_setPlainText"] =
        seconds / static_cast<double>(state.iterations()) / SetPlainTextSeconds(result);
    // The user's own way to get the result into a pane: Ctrl+V of it into the emptied
    // source pane, after the command, in the same window.
    const double resultPaste = Seconds(*ui.RichEdit1, [&] { Paste(form, result); });
    state.counters["result_paste_s"] = resultPaste;
    state.counters["per_result_paste"] =
        seconds / static_cast<double>(state.iterations()) / resultPaste;
  }
}

void ShapeSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 18)->Arg(1 << 19)->Arg(1 << 20)->UseManualTime()->Iterations(1)->Unit(
      benchmark::kMillisecond);
}

/// The largest of each shape, near the pane's limit: for the commands whose result still
/// fits the output pane.
void LargestShapes(benchmark::internal::Benchmark* b) {
  b->Arg((1 << 21) - (1 << 16))->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

#define SHAPE_BENCHMARKS(shape)                                                               \
  BENCHMARK_TEMPLATE(BM_Shape, shape, Step::Paste)->Apply(ShapeSizes)->Apply(LargestShapes);  \
  BENCHMARK_TEMPLATE(BM_Shape, shape, Step::Template)->Apply(ShapeSizes);                     \
  BENCHMARK_TEMPLATE(BM_Shape, shape, Step::Echo)->Apply(ShapeSizes);                         \
  BENCHMARK_TEMPLATE(BM_Shape, shape, Step::Atbash)->Apply(ShapeSizes)->Apply(LargestShapes); \
  BENCHMARK_TEMPLATE(BM_Shape, shape, Step::Decode)->Apply(ShapeSizes);                       \
  BENCHMARK_TEMPLATE(BM_Shape, shape, Step::Guess)->Apply(ShapeSizes);                        \
  BENCHMARK_TEMPLATE(BM_Shape, shape, Step::Replace)->Apply(ShapeSizes)->Apply(LargestShapes)

SHAPE_BENCHMARKS(Shape::EmptyRows);
SHAPE_BENCHMARKS(Shape::ShortRows);
SHAPE_BENCHMARKS(Shape::OneRow);
SHAPE_BENCHMARKS(Shape::Mixed);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window's own application, with its font substitutes, so that the panes lay text out
  // in the font a user sees.
  TApplication application(argc, argv);
  // A command that fails says so on the terminal rather than in a box nobody closes; its
  // result then lacks rows, and the benchmark reports that.
  SetErrorBoxPresenter([](const QString&, const QString& text) {
    std::fprintf(stderr, "error box: %s\n", qUtf8Printable(text));
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

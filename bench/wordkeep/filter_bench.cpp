// SPDX-License-Identifier: GPL-3.0-or-later
// The list's filter at 1,000,000 words of the realistic book: one key press in the filter
// field, from the text before it to the rows of the text after it painted in the report list.
// A first letter searches the whole book, each further letter only the words found already,
// a letter taken back the whole book again, the emptied field shows every word. The figure to
// hold is a frame, 16 ms.
#include <QApplication>
#include <QHeaderView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "bench/common/realistic_book.h"
#include "wordkeep/report_list_setup.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"

namespace wordkit {
namespace {

constexpr std::size_t kWords = 1000000;

WordBook& Book() {
  static WordBook book = bench::MakeRealisticBook(kWords);
  return book;
}

void KeyPress(benchmark::State& state, const QString& before, const QString& after) {
  WordBookModel model(Book());
  // Inside a window, as the editor's list sits in its main window, which owns it.
  QWidget window;
  auto* view = new ReportView;
  SetUpReportList(*view);
  view->setModel(&model);
  const int widths[] = {70, 100, 50, 500};
  for (int column = 0; column < 4; ++column) {
    view->horizontalHeader()->resizeSection(column, widths[column]);
  }
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  window.resize(520, 700);
  window.show();
  QCoreApplication::processEvents();
  std::size_t shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    model.SetFilter(before);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    model.SetFilter(after);
    QCoreApplication::processEvents();  // the reset's repaint draws the rows found
    shown = static_cast<std::size_t>(model.rowCount());
  }
  state.counters["rows"] = static_cast<double>(shown);
  view->setModel(nullptr);
}

// Hangul: the meanings hold it, and its kana (は) the words and readings.
void BM_FirstHangulLetter(benchmark::State& state) {
  KeyPress(state, "", "하");
}
void BM_SecondHangulLetter(benchmark::State& state) {
  KeyPress(state, "하", "하나");
}
void BM_FirstKana(benchmark::State& state) {
  KeyPress(state, "", "の");
}
void BM_SecondKana(benchmark::State& state) {
  KeyPress(state, "の", "のは");
}
// A Latin letter is looked for in both cases; the book has none.
void BM_FirstLatinLetter(benchmark::State& state) {
  KeyPress(state, "", "e");
}
void BM_LetterTakenBack(benchmark::State& state) {
  KeyPress(state, "のは", "の");
}
void BM_FieldEmptied(benchmark::State& state) {
  KeyPress(state, "の", "");
}

BENCHMARK(BM_FirstHangulLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondHangulLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstKana)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondKana)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLatinLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterTakenBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldEmptied)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wordkit

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

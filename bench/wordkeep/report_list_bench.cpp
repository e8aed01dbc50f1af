// SPDX-License-Identifier: GPL-3.0-or-later
// The report list against a table view set up as the list once was (hidden row headings of
// the same fixed height), on the realistic books of 100,000 and 1,000,000 words: the rows
// reset, as a load resets them, until the first screen of rows is painted. The table's row
// headings build a record for every row on each reset; the report list builds nothing. The
// memory figure is bench/wordkeep/measure-list-memory, on the whole program.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <map>

#include "bench/common/realistic_book.h"
#include "wordkeep/report_header.h"
#include "wordkeep/report_list_setup.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_app.h"

namespace wordkit {
namespace {

WordBook& Book(std::size_t words) {
  static std::map<std::size_t, WordBook> made;
  auto found = made.find(words);
  if (found == made.end()) {
    found = made.emplace(words, bench::MakeRealisticBook(words)).first;
  }
  return found->second;
}

void RowsShownAfterAReset(benchmark::State& state, QAbstractItemView& view, QHeaderView& headings) {
  WordBookModel model(Book(static_cast<std::size_t>(state.range(0))));
  view.setModel(&model);
  const int widths[] = {70, 100, 50, 500};
  for (int column = 0; column < 4; ++column) {
    headings.resizeSection(column, widths[column]);
  }
  // Inside a window, as the editor's list sits in its main window.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&view);
  window.resize(520, 700);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    model.Refresh();
    QCoreApplication::processEvents();  // the reset's repaint draws the rows
  }
  view.setModel(nullptr);
  layout->removeWidget(&view);
  view.setParent(nullptr);
}

void BM_ReportListRowsShownAfterAReset(benchmark::State& state) {
  ReportView view;
  SetUpReportList(view);
  RowsShownAfterAReset(state, view, *view.horizontalHeader());
}
BENCHMARK(BM_ReportListRowsShownAfterAReset)
    ->Unit(benchmark::kMillisecond)
    ->Arg(100000)
    ->Arg(1000000);

void BM_TableViewRowsShownAfterAReset(benchmark::State& state) {
  QTableView view;
  view.setWordWrap(false);
  view.verticalHeader()->hide();
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
  view.setHorizontalHeader(new ReportHeader(&view));
  SetUpReportList(view);
  RowsShownAfterAReset(state, view, *view.horizontalHeader());
}
BENCHMARK(BM_TableViewRowsShownAfterAReset)
    ->Unit(benchmark::kMillisecond)
    ->Arg(100000)
    ->Arg(1000000);

}  // namespace
}  // namespace wordkit

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  wordkit::CWordkeepApp::PrepareApplication();
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

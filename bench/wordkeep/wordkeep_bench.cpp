// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's speed on realistic books of 10,000 to 1,000,000 words (the argument), each
// figure beside the work it is measured against:
//  - LoadNoteFile until the list shows its rows, against DecodeNoteFile alone (at most 1.5x);
//  - one New word from the button to the finished save, against writing the same bytes to a
//    file alone (atomically, as every save is, at most 1.2x in wall and CPU time, and with a
//    plain truncating write).
// The memory figure is bench/wordkeep/measure-memory, on the whole program.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/common/realistic_book.h"
#include "core/note_codec.h"
#include "seams/book_versions.h"
#include "tests/support/scripted_prompts.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_profile_store.h"
#include "ui/qt_text.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/wordkeep_app.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

// The encoded realistic book of that many words, made once.
const std::string& BookBytes(std::size_t words) {
  static std::map<std::size_t, std::string> made;
  std::string& bytes = made[words];
  if (bytes.empty()) {
    bytes = EncodeNoteFile(bench::MakeRealisticBook(words));
  }
  return bytes;
}

// The editor on a copy of the benchmark book, given on the command line.
struct Editor {
  explicit Editor(const std::string& bytes) {
    path = folder.filePath("book.note");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    app = std::make_unique<CWordkeepApp>(QStringList{"wordkeep", path}, prompts, files, profile,
                                         NoBookVersions());
    app->InitInstance();
    QCoreApplication::processEvents();
  }

  // The reset of the rows asks the list to repaint; handling that request draws the rows.
  static void ShowRows() { QCoreApplication::processEvents(); }

  QTemporaryDir folder;
  QString path;
  test_support::ScriptedPrompts prompts;
  QtNoteFileAccess files;
  QtProfileStore profile{ProfileFile{folder.filePath("Wordkeep.conf")}};
  std::unique_ptr<CWordkeepApp> app;
};

void BM_DecodeNoteFile(benchmark::State& state) {
  const std::string& bytes = BookBytes(static_cast<std::size_t>(state.range(0)));
  const NoteFileBytes held(bytes);  // as a file is read, decoded in place
  WordBook book;
  for (auto _ : state) {
    DecodeNoteFile(held, book);
    benchmark::DoNotOptimize(book.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeNoteFile)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000)->Arg(1000000);

void BM_LoadNoteFileUntilRowsShown(benchmark::State& state) {
  const std::string& bytes = BookBytes(static_cast<std::size_t>(state.range(0)));
  Editor editor(bytes);
  for (auto _ : state) {
    editor.app->View().LoadNoteFile(editor.path);
    editor.ShowRows();
  }
  state.counters["rows"] = static_cast<double>(editor.app->Doc().Book().Count());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadNoteFileUntilRowsShown)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000);

void BM_NewWordUntilSaved(benchmark::State& state) {
  Editor editor(BookBytes(static_cast<std::size_t>(state.range(0))));
  CMenuDlg& dialog = *editor.app->View().MenuDlg();
  auto* word = dialog.findChild<QLineEdit*>(CMenuDlg::ObjectName(CMenuDlg::kWordField));
  auto* meaning = dialog.findChild<QLineEdit*>(CMenuDlg::ObjectName(CMenuDlg::kMeaningField));
  auto* newWord = dialog.findChild<QPushButton*>(CMenuDlg::ObjectName(CMenuDlg::kNewWord));
  int next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QCoreApplication::processEvents();  // the list shows the previous word
    word->setText(QStringLiteral("새단어%1").arg(next++));
    meaning->setText(QStringLiteral("벤치마크"));
    state.ResumeTiming();
    newWord->click();  // adds the word, then rewrites the whole note file
  }
  state.counters["saved_bytes"] = static_cast<double>(QFileInfo(editor.path).size());
}
BENCHMARK(BM_NewWordUntilSaved)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000);

// What the save of the New word writes: the whole book with one more word.
std::string BytesAfterOneNewWord(std::size_t words) {
  WordBook book;
  DecodeNoteFile(BookBytes(words), book);
  book.AddWord(u"새단어0", u"", u"벤치마크");
  return EncodeNoteFile(book);
}

void BM_WriteSameBytesAtomically(benchmark::State& state) {
  const std::string bytes = BytesAfterOneNewWord(static_cast<std::size_t>(state.range(0)));
  QTemporaryDir folder;
  const QString path = folder.filePath("book.note");
  for (auto _ : state) {
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    benchmark::DoNotOptimize(file.commit());
  }
}
BENCHMARK(BM_WriteSameBytesAtomically)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000);

void BM_WriteSameBytesPlainly(benchmark::State& state) {
  const std::string bytes = BytesAfterOneNewWord(static_cast<std::size_t>(state.range(0)));
  QTemporaryDir folder;
  const QString path = folder.filePath("book.note");
  for (auto _ : state) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    benchmark::DoNotOptimize(file.write(bytes.data(), static_cast<qint64>(bytes.size())));
  }
}
BENCHMARK(BM_WriteSameBytesPlainly)->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000);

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

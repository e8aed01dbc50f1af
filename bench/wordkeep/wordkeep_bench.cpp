// The editor's speed on the realistic 100,000-word book, each figure beside the work it is
// measured against:
//  - LoadNoteFile until the list shows its rows, against DecodeNoteFile alone;
//  - one New word from the button to the finished save, against writing the same bytes to a
//    file alone (atomically, as every save is, and with a plain truncating write).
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

#include <memory>

#include "bench/common/realistic_book.h"
#include "core/note_codec.h"
#include "tests/support/scripted_prompts.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_profile_store.h"
#include "ui/qt_text.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/wordkeep_app.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

constexpr std::size_t kWords = 100000;

const std::string& BookBytes() {
  static const std::string bytes = EncodeNoteFile(bench::MakeRealisticBook(kWords));
  return bytes;
}

// The editor on a copy of the benchmark book, given on the command line.
struct Editor {
  Editor() {
    path = folder.filePath("book.note");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(BookBytes().data(), static_cast<qint64>(BookBytes().size()));
    file.close();
    app = std::make_unique<CWordkeepApp>(QStringList{"wordkeep", path}, prompts, files, profile);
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
  const std::string& bytes = BookBytes();
  WordBook book;
  for (auto _ : state) {
    DecodeNoteFile(bytes, book);
    benchmark::DoNotOptimize(book.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(BookBytes().size()));
}
BENCHMARK(BM_DecodeNoteFile)->Unit(benchmark::kMillisecond);

void BM_LoadNoteFileUntilRowsShown(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) {
    editor.app->View().LoadNoteFile(editor.path);
    editor.ShowRows();
  }
  state.counters["rows"] = static_cast<double>(editor.app->Doc().Book().Count());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(BookBytes().size()));
}
BENCHMARK(BM_LoadNoteFileUntilRowsShown)->Unit(benchmark::kMillisecond);

void BM_NewWordUntilSaved(benchmark::State& state) {
  Editor editor;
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
BENCHMARK(BM_NewWordUntilSaved)->Unit(benchmark::kMillisecond);

// What the save of the New word writes: the whole book with one more word.
std::string BytesAfterOneNewWord() {
  WordBook book;
  DecodeNoteFile(BookBytes(), book);
  book.AddWord(u"새단어0", u"", u"벤치마크");
  return EncodeNoteFile(book);
}

void BM_WriteSameBytesAtomically(benchmark::State& state) {
  const std::string bytes = BytesAfterOneNewWord();
  QTemporaryDir folder;
  const QString path = folder.filePath("book.note");
  for (auto _ : state) {
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    benchmark::DoNotOptimize(file.commit());
  }
}
BENCHMARK(BM_WriteSameBytesAtomically)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytesPlainly(benchmark::State& state) {
  const std::string bytes = BytesAfterOneNewWord();
  QTemporaryDir folder;
  const QString path = folder.filePath("book.note");
  for (auto _ : state) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    benchmark::DoNotOptimize(file.write(bytes.data(), static_cast<qint64>(bytes.size())));
  }
}
BENCHMARK(BM_WriteSameBytesPlainly)->Unit(benchmark::kMillisecond);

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

// SPDX-License-Identifier: GPL-3.0-or-later
// editor_run_probe FILE: runs the editor's application object on FILE as `wordkeep FILE`
// does (offscreen, with prompts that answer nothing), and prints two whole-process figures:
// the load, from the start until the list has drawn its rows, and one New word, from the
// button until its save is done, each as wall time and the peak resident memory over it, and
// the same book opened again in the running editor until its rows are drawn (reload_ms).
// For bench/wordkeep/measure-editor-scale, one fresh process per figure set.
// editor_run_probe --read-decode FILE: the work the load cannot do without, alone: the file read
// and decoded into a word book as the editor does it, as wall time ("read_decode_ms=...").
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "bench/common/quiet_seams.h"
#include "core/note_codec.h"
#include "seams/book_versions.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_text.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/wordkeep_app.h"
#include "wordkeep/wordkeep_view.h"

namespace {

// A field of /proc/self/status in kilobytes, e.g. VmHWM (the peak) or VmRSS.
long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

// From here on VmHWM is the peak since now.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

// Reads and decodes the file as the editor's load does, and nothing else.
int ReadAndDecode(const char* path) {
  const auto start = std::chrono::steady_clock::now();
  wordkit::QtNoteFileAccess files;
  wordkit::FileRead read = files.ReadAll(wordkit::ToU16(QString::fromLocal8Bit(path)));
  if (!read.bytes) {
    return 1;
  }
  wordkit::WordBook book;
  wordkit::DecodeNoteFile(std::make_shared<const wordkit::NoteFileBytes>(std::move(*read.bytes)),
                          book);
  std::printf("read_decode_ms=%.1f words=%zu\n", MillisecondsSince(start), book.Count());
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--read-decode") {
    return ReadAndDecode(argv[2]);
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: editor_run_probe [--read-decode] FILE.note\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  wordkit::CWordkeepApp::PrepareApplication();
  QApplication application(argc, argv);
  wordkit::bench::SilentPrompts prompts;
  wordkit::QtNoteFileAccess files;
  wordkit::bench::EmptyProfile profile;

  const long before = StatusKilobytes("VmRSS");
  ResetPeak();
  auto start = std::chrono::steady_clock::now();
  auto app = std::make_unique<wordkit::CWordkeepApp>(
      QStringList{"wordkeep", QString::fromLocal8Bit(argv[1])}, prompts, files, profile,
      wordkit::NoBookVersions());
  app->InitInstance();
  QCoreApplication::processEvents();  // the list draws its rows
  const double loadMs = MillisecondsSince(start);
  const long loadPeak = StatusKilobytes("VmHWM");
  const long loaded = StatusKilobytes("VmRSS");

  wordkit::CMenuDlg& dialog = *app->View().MenuDlg();
  using wordkit::CMenuDlg;
  dialog.findChild<QLineEdit*>(CMenuDlg::ObjectName(CMenuDlg::kWordField))
      ->setText(QStringLiteral("새단어"));
  dialog.findChild<QLineEdit*>(CMenuDlg::ObjectName(CMenuDlg::kMeaningField))
      ->setText(QStringLiteral("측정"));
  auto* newWord = dialog.findChild<QPushButton*>(CMenuDlg::ObjectName(CMenuDlg::kNewWord));
  ResetPeak();
  start = std::chrono::steady_clock::now();
  newWord->click();  // adds the word, then rewrites the whole note file
  const double saveMs = MillisecondsSince(start);
  const long savePeak = StatusKilobytes("VmHWM");

  // The same book opened again in the running editor, as Note Load opens one: the load alone,
  // without the program's start, until the list has drawn its rows. The editor is first left
  // idle, as a user's editor is when a book is opened: the work it leaves for after its first
  // paint (the theme's pictures) and its look at the file it has just saved (at most 900 ms
  // later) are done by then, and do not fall into the figure.
  {
    QEventLoop idle;
    QTimer::singleShot(1500, &idle, &QEventLoop::quit);
    idle.exec();
  }
  start = std::chrono::steady_clock::now();
  app->View().LoadNoteFile(QString::fromLocal8Bit(argv[1]));
  QCoreApplication::processEvents();
  const double reloadMs = MillisecondsSince(start);

  std::printf(
      "load_ms=%.1f load_peak_kb=%ld load_growth_kb=%ld save_ms=%.1f save_peak_kb=%ld "
      "save_growth_kb=%ld reload_ms=%.1f words=%zu\n",
      loadMs, loadPeak, loaded - before, saveMs, savePeak, savePeak - loaded, reloadMs,
      app->Doc().Book().Count());
  return 0;
}

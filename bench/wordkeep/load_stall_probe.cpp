// SPDX-License-Identifier: GPL-3.0-or-later
// load_stall_probe editor|companion aside|at-once FILE: loads FILE in a running event loop,
// as the editor's Note Load or the companion's deck does, and prints the longest time the
// loop went without running a 1 ms timer meanwhile ("longest_stall_ms"), with the load's wall
// time. "aside" is the programs' own load (a big file read off the user-interface thread);
// "at-once" reads and decodes the file on that thread, as every load did before. For
// bench/wordkeep/measure-load-stall, one fresh process per figure.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bench/common/quiet_seams.h"
#include "flashpal/logic/word_deck.h"
#include "seams/book_versions.h"
#include "ui/qt_book_load_runner.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_text.h"
#include "wordkeep/logic/note_file_session.h"
#include "wordkeep/wordkeep_app.h"
#include "wordkeep/wordkeep_doc.h"
#include "wordkeep/wordkeep_view.h"

namespace {

struct Stall {
  double longestMs = 0;
  double loadMs = 0;
};

// Runs the event loop with a 1 ms timer, starts `load` from it, and measures the longest gap
// between the timer's runs from just before the load until just after it.
Stall MeasureStall(const std::function<void()>& load) {
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  qint64 lastTick = -1;
  qint64 loadStart = -1;
  qint64 loadEnd = -1;
  Stall stall;
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (lastTick >= 0 && loadStart >= 0 && (loadEnd < 0 || lastTick <= loadEnd)) {
      stall.longestMs = std::max(stall.longestMs, static_cast<double>(now - lastTick) / 1e6);
    }
    lastTick = now;
  });
  QTimer::singleShot(20, [&] {
    loadStart = clock.nsecsElapsed();
    load();
    loadEnd = clock.nsecsElapsed();
    stall.loadMs = static_cast<double>(loadEnd - loadStart) / 1e6;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
  });
  ticks.start();
  loop.exec();
  return stall;
}

Stall EditorStall(const QString& path, bool aside, std::size_t& words) {
  wordkit::bench::SilentPrompts prompts;
  wordkit::QtNoteFileAccess files;
  wordkit::bench::EmptyProfile profile;
  // Started without a file (the open dialog answers nothing), then the file loaded in it.
  auto app = std::make_unique<wordkit::CWordkeepApp>(QStringList{"wordkeep"}, prompts, files,
                                                     profile, wordkit::NoBookVersions());
  app->InitInstance();
  QCoreApplication::processEvents();
  wordkit::NoteFileSession atOnce(prompts, files);
  const Stall stall = MeasureStall([&] {
    if (aside) {
      app->View().LoadNoteFile(path);
    } else {
      atOnce.Load(wordkit::ToU16(path), app->Doc().Book());
      app->View().ShowWordCount();
    }
  });
  words = app->Doc().Book().Count();
  return stall;
}

Stall CompanionStall(const QString& path, bool aside, std::size_t& words) {
  wordkit::bench::SilentPrompts prompts;
  wordkit::QtNoteFileAccess files;
  wordkit::bench::EmptyProfile profile;
  wordkit::StandardRandomSource random;
  wordkit::QtBookLoadRunner loads;
  wordkit::CompanionSettings settings;
  wordkit::CWordDeck deck(
      settings,
      {profile, random, files, prompts, wordkit::SystemMsNow, {}, aside ? &loads : nullptr}, "");
  const Stall stall = MeasureStall([&] { deck.Load(wordkit::ToU16(path)); });
  words = deck.Size();
  return stall;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[1]) != "editor" && std::string(argv[1]) != "companion") ||
      (std::string(argv[2]) != "aside" && std::string(argv[2]) != "at-once")) {
    std::fprintf(stderr, "usage: load_stall_probe editor|companion aside|at-once FILE.note\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  wordkit::CWordkeepApp::PrepareApplication();
  QApplication application(argc, argv);
  const QString path = QString::fromLocal8Bit(argv[3]);
  const bool aside = std::string(argv[2]) == "aside";
  std::size_t words = 0;
  const Stall stall = std::string(argv[1]) == "editor" ? EditorStall(path, aside, words)
                                                       : CompanionStall(path, aside, words);
  std::printf("longest_stall_ms=%.1f load_ms=%.1f words=%zu\n", stall.longestMs, stall.loadMs,
              words);
  return 0;
}

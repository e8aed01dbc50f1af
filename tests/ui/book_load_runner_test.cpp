// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_book_load_runner.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace wordkit {
namespace {

class BookLoadRunnerTest : public ::testing::Test {
 protected:
  // A file of the size, with no bytes written: only its size counts before it is read.
  std::u16string FileOfSize(qint64 size) const {
    const QString path = dir_.filePath(QStringLiteral("book.note"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    return path.toStdU16String();
  }

  QTemporaryDir dir_;
  QtBookLoadRunner runner_;
};

TEST_F(BookLoadRunnerTest, OnlyABigFileIsLoadedAsideWhileTheLoopRuns) {
  const struct {
    qint64 size;
    bool aside;
  } cases[] = {{0, false},
               {QtBookLoadRunner::kLoadAsideFrom - 1, false},
               {QtBookLoadRunner::kLoadAsideFrom, true}};
  for (const auto& [size, aside] : cases) {
    SCOPED_TRACE(size);
    std::thread::id loadedOn;
    bool loopRan = false;
    QTimer::singleShot(0, [&] { loopRan = true; });
    runner_.Run(FileOfSize(size), [&] {
      loadedOn = std::this_thread::get_id();
      // An aside load lasts until the loop has run.
      for (int waits = 0; aside && waits < 5000 && !loopRan; ++waits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    EXPECT_EQ(loadedOn != std::this_thread::get_id(), aside);
    EXPECT_EQ(loopRan, aside);
    QCoreApplication::processEvents();  // the timer of a load run at once
  }
}

TEST_F(BookLoadRunnerTest, TheBookABigLoadReplacedIsFreedAsideAndTheRunnerWaitsForIt) {
  const struct {
    qint64 size;
    bool aside;
  } cases[] = {{16, false}, {QtBookLoadRunner::kLoadAsideFrom, true}};
  for (const auto& [size, aside] : cases) {
    SCOPED_TRACE(size);
    std::thread::id freedOn;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> ending = false;
    {
      QtBookLoadRunner runner;
      runner.Run(FileOfSize(size), [] {});
      runner.LetGo(std::shared_ptr<const void>(new int(0), [&](const int* gone) {
        // Freed aside, the book is still being freed when the runner comes to its end.
        for (int waits = 0; std::this_thread::get_id() != caller && waits < 10000 && !ending;
             ++waits) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        freedOn = std::this_thread::get_id();
        delete gone;
      }));
      ending = true;
    }  // the runner's end waits for the book it lets go of
    EXPECT_NE(freedOn, std::thread::id());
    EXPECT_EQ(freedOn != std::this_thread::get_id(), aside);
  }
}

TEST_F(BookLoadRunnerTest, AFailureOfTheLoadComesBackToTheCaller) {
  EXPECT_THROW(runner_.Run(FileOfSize(QtBookLoadRunner::kLoadAsideFrom),
                           [] { throw std::runtime_error("no memory"); }),
               std::runtime_error);
}

TEST_F(BookLoadRunnerTest, AnEndToldDuringTheLoadWaitsForItAndReachesTheNextLoop) {
  bool loaded = false;
  std::atomic<bool> told = false;
  QTimer::singleShot(0, [&told] {
    QCoreApplication::exit(3);
    told = true;
  });
  runner_.Run(FileOfSize(QtBookLoadRunner::kLoadAsideFrom), [&] {
    // The load lasts until the end has been told.
    for (int waits = 0; waits < 10000 && !told; ++waits) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    loaded = true;
  });
  EXPECT_TRUE(loaded);
  // The program's main loop, begun after the load, ends at once with the code told.
  QTimer stuck;
  QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(-2); });
  stuck.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 3);
}

}  // namespace
}  // namespace wordkit

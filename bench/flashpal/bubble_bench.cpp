// SPDX-License-Identifier: GPL-3.0-or-later
// The bubble's timer step, from the timer's expiry to the finished paint of the new word, on a
// 60-word note file and on the realistic 100,000-word one: the deck is loaded once and neither
// reloaded nor copied per step, so the size of the file must not show. Painting a word whose
// letters were never drawn before costs their rasterizing, which a 60-word file soon stops
// needing; the same step over 100,000 records made of the 60 words' texts, and the step without
// its paint, show that this is the only difference.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/quiet_seams.h"
#include "bench/common/realistic_book.h"
#include "core/note_codec.h"
#include "core/word_book.h"
#include "flashpal/bubble_window.h"
#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/random_source.h"

namespace wordkit {
namespace {

// A note file of the given number of records that repeats the texts of a 60-word book.
std::string RepeatedSixtyWords(std::size_t records) {
  const WordBook sixty = bench::MakeRealisticBook(60);
  std::u16string text;
  for (std::size_t i = 0; i < records; ++i) {
    const WordEntryView entry = sixty.At(i % sixty.Count());
    text.append(entry.word).append(u";").append(entry.yomigana).append(u";");
    text.append(entry.meaning).append(u";1\r\n");
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// A shown bubble over the note file, in a folder holding our pictures.
struct BubbleRig {
  explicit BubbleRig(std::string noteBytes)
      : previousFolder(QDir::currentPath()), files(std::move(noteBytes)) {
    QDir::setCurrent(folder.path());
    QFile::copy(QStringLiteral(WORDKIT_ASSETS "/talk.png"), QStringLiteral("talk.png"));
    QFile::copy(QStringLiteral(WORDKIT_ASSETS "/backpic.png"), QStringLiteral("backpic.png"));
    settings.workArea = {0, 0, 1920, 1040};
    settings.dictionaryOpen = 1;
    settings.webFind = 1;
    bubble = std::make_unique<CTalk>(
        BubbleContext{settings, profile, random, prompts, files, "http://dict.test", [](int) {},
                      [this](const std::string& address) { lastAddress = address; }},
        &character);
    bubble->show();
    QCoreApplication::processEvents();
  }
  ~BubbleRig() {
    bubble.reset();
    QDir::setCurrent(previousFolder);
  }

  void Step(bool paint = true) {
    auto* timer = bubble->findChild<QTimer*>(QStringLiteral("wordTimer"));
    QTimerEvent expiry(timer->timerId());
    QCoreApplication::sendEvent(timer, &expiry);
    if (paint) {
      QCoreApplication::processEvents();
    }
  }

  QTemporaryDir folder;
  QString previousFolder;
  CompanionSettings settings;
  bench::EmptyProfile profile;
  StandardRandomSource random;
  bench::SilentPrompts prompts;
  bench::MemoryNote files;
  std::string lastAddress;
  QWidget character;
  std::unique_ptr<CTalk> bubble;
};

std::string RealisticNote(std::size_t words) {
  return EncodeNoteFile(bench::MakeRealisticBook(words));
}

void Run(benchmark::State& state, BubbleRig& rig, bool paint) {
  for (auto _ : state) {
    rig.Step(paint);
  }
  benchmark::DoNotOptimize(rig.lastAddress);
  state.counters["records"] = static_cast<double>(rig.bubble->Deck().Size());
}

void BM_BubbleTimerStep(benchmark::State& state) {
  BubbleRig rig(RealisticNote(static_cast<std::size_t>(state.range(0))));
  Run(state, rig, true);
}
BENCHMARK(BM_BubbleTimerStep)
    ->ArgName("words")
    ->Arg(60)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void BM_BubbleTimerStepSixtyTexts(benchmark::State& state) {
  BubbleRig rig(RepeatedSixtyWords(static_cast<std::size_t>(state.range(0))));
  Run(state, rig, true);
}
BENCHMARK(BM_BubbleTimerStepSixtyTexts)
    ->ArgName("records")
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void BM_BubbleTimerStepWithoutPaint(benchmark::State& state) {
  BubbleRig rig(RealisticNote(static_cast<std::size_t>(state.range(0))));
  Run(state, rig, false);
}
BENCHMARK(BM_BubbleTimerStepWithoutPaint)
    ->ArgName("words")
    ->Arg(60)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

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

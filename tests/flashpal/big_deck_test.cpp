// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "flashpal/logic/word_deck.h"
#include "tests/support/big_note_bytes.h"
#include "tests/support/recording_profile_store.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/scripted_random.h"
#include "ui/qt_book_load_runner.h"
#include "ui/qt_note_file_access.h"

namespace wordkit {
namespace {

using test_support::BigBookWord;
using test_support::ProfileWrite;
using test_support::RecordingProfileStore;
using test_support::ScriptedPrompts;
using test_support::ScriptedRandom;

constexpr std::int64_t kNow = 1700000000;
constexpr std::size_t kBigBookWords = 120'000;  // some 10 MB

// A deck on real note files whose big books are read aside, or all at once.
struct DeckOnDisk {
  explicit DeckOnDisk(BookLoadRunner* loads)
      : deck(settings, {store, random, files, prompts, [] { return kNow * 1000; }, {}, loads}, "") {
  }

  std::u16string Shown() const {
    const std::optional<WordEntryView> entry = deck.Current();
    return entry ? std::u16string(entry->word) : u"(nothing)";
  }

  CompanionSettings settings;
  RecordingProfileStore store;
  ScriptedRandom random;
  QtNoteFileAccess files;
  ScriptedPrompts prompts;
  CWordDeck deck;
};

class BigDeckTest : public ::testing::Test {
 protected:
  BigDeckTest() {
    Put("big.note", test_support::BigNoteBytes(kBigBookWords));
    Put("small.note", test_support::NoteBytes(u"小;しょう;작다;1\r\n"));
  }

  std::u16string Path(const char* name) const {
    return dir_.filePath(QString::fromUtf8(name)).toStdU16String();
  }

  void Put(const char* name, const std::string& bytes) const {
    std::ofstream(dir_.filePath(QString::fromUtf8(name)).toStdString(), std::ios::binary) << bytes;
  }

  QTemporaryDir dir_;
  QtBookLoadRunner loads_;
};

TEST_F(BigDeckTest, ABigBookIsReadWhileTheTimerRunsAndEndsAsOneReadAtOnce) {
  DeckOnDisk aside(&loads_);
  int ticksWhileLoading = 0;
  QTimer ticks;
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    if (aside.deck.Loading()) {
      ++ticksWhileLoading;
      // The word timer and the manual steps find no word and change nothing.
      const DeckTick tick = aside.deck.Tick();
      EXPECT_FALSE(tick.dictionaryAddress || tick.randomMove);
      aside.deck.Next();
      EXPECT_FALSE(aside.deck.Grade(ReviewGrade::Known));
    }
  });
  ticks.start();
  const DeckLoad load = aside.deck.Load(Path("big.note"));
  ticks.stop();
  EXPECT_GT(ticksWhileLoading, 0);

  DeckOnDisk atOnce(nullptr);
  const DeckLoad expected = atOnce.deck.Load(Path("big.note"));
  EXPECT_EQ(load.status, expected.status);
  EXPECT_EQ(load.quitExitCode, expected.quitExitCode);
  EXPECT_EQ(aside.Shown(), BigBookWord(0));
  EXPECT_EQ(aside.deck.Words(), atOnce.deck.Words());
  EXPECT_EQ(aside.deck.StepCounter(), atOnce.deck.StepCounter());
  EXPECT_EQ(aside.store.Writes(), atOnce.store.Writes());
  EXPECT_TRUE(aside.prompts.Events().empty());
}

TEST_F(BigDeckTest, ALoadBegunWhileABigBookIsReadIsTheOneThatStays) {
  Put("half.note", test_support::BigNoteBytes(kBigBookWords / 2));
  // The later book is small (read at once) or big (read aside in its turn).
  const struct {
    const char* later;
    std::size_t words;
    std::u16string firstWord;
  } cases[] = {{"small.note", 1, u"小"}, {"half.note", kBigBookWords / 2, BigBookWord(0)}};
  for (const auto& [later, words, firstWord] : cases) {
    SCOPED_TRACE(later);
    DeckOnDisk disk(&loads_);
    std::optional<DeckLoad> laterLoad;
    QTimer::singleShot(0, [&] { laterLoad = disk.deck.Load(Path(later)); });
    const DeckLoad first = disk.deck.Load(Path("big.note"));
    ASSERT_TRUE(laterLoad);
    EXPECT_EQ(laterLoad->status, DeckLoadStatus::Loaded);
    EXPECT_EQ(first.status, DeckLoadStatus::Superseded);
    EXPECT_FALSE(first.quitExitCode);
    EXPECT_EQ(disk.deck.Size(), words);
    EXPECT_EQ(disk.Shown(), firstWord);
    EXPECT_TRUE(disk.prompts.Events().empty());
  }
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

class QPainter;
class QTimer;

namespace wordkit {
class FileFollower;
}

#include <functional>
#include <memory>
#include <string>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/random_source.h"
#include "flashpal/logic/word_deck.h"
#include "flashpal/review_marks.h"
#include "seams/book_versions.h"
#include "seams/hanja_readings.h"
#include "seams/note_file_access.h"
#include "seams/profile_store.h"
#include "seams/prompts.h"
#include "ui/qt_book_load_runner.h"

namespace wordkit {

// What the application lends every bubble it creates.
struct BubbleContext {
  CompanionSettings& settings;  // the one process-wide record
  ProfileStore& profile;
  RandomSource& random;  // the one process-wide source, owned by the application
  Prompts& prompts;
  NoteFileAccess& noteFiles;
  std::string dictionaryBase;                              // for the deck's look-up addresses
  std::function<void(int exitCode)> requestQuit;           // picture or note failure
  std::function<void(const std::string& address)> lookUp;  // the deck's timed look-up
  const HanjaReadings* hanja = nullptr;  // the Sino-Korean readings, while settings.showHanja
  std::function<void()> timerStepped = nullptr;  // after the timer brought the next word
  ReviewLogOpener reviewLogs = {};               // where the deck keeps grades
  std::function<std::int64_t()> msNow = SystemMsNow;
  std::function<std::int64_t(std::int64_t)> dayStartOf = LocalReviewDayStart;
  BookVersions* versions = nullptr;  // keeps the merge base of the book read
};

// The speech bubble beside the character: the bubble picture with the current word written on
// it, stepping to the next word on its timer. A frameless tool window owned by the character
// window; every click falls through it, pure green pixels are see-through and the rest shows at
// the constant opacity of settings.alpha.
class CTalk : public QWidget {
  Q_OBJECT

 public:
  // Runs the whole creation order: talk.png, Alpha, layered attributes, backpic.png size,
  // Pos_X/Pos_Y, bubbleRect size, Level/Time/Hide/Random/Talk_Posiont_Random, NoteFile, deck
  // load, timer 100. Not shown: the application shows it. `owner` is the character window.
  CTalk(BubbleContext context, QWidget* owner);
  ~CTalk() override;

  CWordDeck& Deck();
  void RequestRepaint();          // repaint the whole window
  void MoveTo(int x, int y);      // keeps the picture's size, repaints
  void ApplyLayeredAttributes();  // colour key + opacity = low 8 bits of settings.alpha
  void RestartTimer();            // stop timer 100, start it with settings.intervalMs
  // Follows the deck's note file from now on: when another program changes it, the deck takes
  // it in and the bubble repaints. Called again whenever the deck's file changes.
  void FollowBook();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void StartTimer();
  void OnTimerStep();
  void PaintHanjaLine(QPainter& painter, std::u16string_view word);

  BubbleContext context_;
  QImage picture_;
  QImage surface_;  // the picture as shown: on the background, pure green transparent
  ReviewMarks marks_;
  QtBookLoadRunner loads_;  // a big book is read while the windows go on
  std::unique_ptr<CWordDeck> deck_;
  QTimer* timer_;  // timer 100, the word timer
  FileFollower* book_;
};

}  // namespace wordkit

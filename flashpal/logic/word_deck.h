// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/note_file_bytes.h"
#include "core/review_file.h"
#include "core/word_book.h"
#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/companion_texts.h"
#include "flashpal/logic/deck_lines.h"
#include "flashpal/logic/random_source.h"
#include "flashpal/logic/review/review_day.h"
#include "flashpal/logic/review/review_session.h"
#include "flashpal/logic/screen_geometry.h"
#include "seams/book_load_runner.h"
#include "seams/book_versions.h"
#include "seams/note_file_access.h"
#include "seams/profile_store.h"
#include "seams/prompts.h"

namespace wordkit {

// The review logs of the book at a path.
using ReviewLogOpener = std::function<std::unique_ptr<ReviewLogs>(std::u16string_view notePath)>;

// What the deck asks of the platform.
struct DeckSeams {
  ProfileStore& profile;
  RandomSource& random;
  NoteFileAccess& files;
  Prompts& prompts;
  std::function<std::int64_t()> msNow = SystemMsNow;
  ReviewLogOpener reviewLogs = {};  // none: grades are kept for the run only
  BookLoadRunner* loads = nullptr;  // none: every file is read at once
  std::function<std::int64_t(std::int64_t)> dayStartOf = LocalReviewDayStart;
  BookVersions* versions = nullptr;  // none: the book read keeps no merge base
};

// Superseded: another load began before this one's file was read; the deck is that one's.
enum class DeckLoadStatus { Loaded, CannotOpen, EmptyFile, Superseded };

struct DeckLoad {
  DeckLoadStatus status = DeckLoadStatus::Loaded;
  // Set after a failure, whose message the deck has shown: the companion quits with this code.
  std::optional<int> quitExitCode;
};

// What the bubble does after a timer step besides redrawing the new word, in this order.
struct DeckTick {
  std::optional<std::string> dictionaryAddress;  // navigate the dictionary window here
  std::optional<ScreenPoint> randomMove;         // move the bubble here (already stored)
};

// The words of one note file in file order (or shuffled), the entry of each word, the current
// position and the step counter kept in the profile under Dic_count. It reads level,
// randomOrder, webFind, bubbleRandomPlace, dictionaryOpen and the layout fields of the settings
// at each use.
class CWordDeck {
 public:
  CWordDeck(CompanionSettings& settings, DeckSeams seams, std::string dictionaryBase);

  // Replaces the whole content with the note file's records and puts the position on the first
  // word. An empty path asks for a file first. Failures are shown through the prompts and leave
  // the deck empty. The deck is empty while its file is read; the steps, the timer's included,
  // and grades do nothing then.
  DeckLoad Load(std::u16string_view path);
  bool Loading() const { return loading_ > 0; }
  // Takes in the note file read again after another program changed it (deck_follow.cpp): the
  // word on show stays when the book still has it, else the same position, wrapped; the step
  // counter, the order and the profile are left as they are (a random order shuffles the new
  // sequence, without a new seed). A file that cannot be read or is empty just now (half
  // copied, deleted), and an empty book (its byte-order mark alone), change nothing and tell
  // nothing. True when the deck took the file in.
  bool Follow(FileRead read);
  // The timer step: the next word (back to the first after the last), the counter written.
  DeckTick Tick();
  // Manual steps, wrapping at both ends; they change nothing else.
  void Next();
  void Previous();

  // Grades the word on show in any order, once a showing (the other grade replaces the first);
  // in review order it decides when the word comes back. False when there is no word or the
  // grade cannot be kept.
  bool Grade(ReviewGrade grade);
  // Takes back the last grade: its word is on show again. False when there was none.
  bool UndoGrade();
  // The grade given on this showing of the word on show.
  std::optional<ReviewGrade> Mark() const;
  // In review order, why the word on show came.
  std::optional<ShowReason> Reason() const;
  // In review order: moves to the word the review order brings now, without a timer step.
  void ShowMostDue();
  // The desired recall or the new words a day changed.
  void ReviewSettingsChanged();
  ReviewSession& Review() { return review_; }

  // The current word's entry, or nothing when there is no word.
  std::optional<WordEntryView> Current() const;
  // The current word's texts at a level: the yomigana unless the level is 0, the word, and the
  // meaning at level 2 only. Empty when there is no current word.
  std::vector<DeckLine> LinesForLevel(int level) const;

  const std::u16string& NotePath() const { return notePath_; }
  void SetNotePath(std::u16string path) { notePath_ = std::move(path); }

  // The number of words in the sequence, and the sequence itself as texts.
  std::size_t Size() const { return order_.size(); }
  std::vector<std::u16string> Words() const;
  std::size_t Position() const { return position_; }
  std::int32_t StepCounter() const { return stepCounter_; }

 private:
  // The sequence of the file's records as positions among the entries decoded from it.
  static std::vector<std::uint32_t> RecordOrder(const WordBook& entries,
                                                const NoteFileBytes& bytes);
  void StartRandomRun();
  void ResumeOrderedRun();

  CompanionSettings& settings_;
  DeckSeams seams_;
  std::string dictionaryBase_;
  // The entries decoded as the editor decodes a note file, and the sequence as each record's
  // position among them: a word is held once, however often the file names it.
  WordBook entries_;
  std::vector<std::uint32_t> order_;
  std::size_t position_ = 0;
  std::int32_t stepCounter_ = 0;
  std::u16string notePath_;
  ReviewSession review_;
  int loading_ = 0;               // loads under way
  std::uint64_t loadsBegun_ = 0;  // tells a load whether a later one began meanwhile
};

}  // namespace wordkit

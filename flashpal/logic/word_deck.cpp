// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/word_deck.h"

#include <memory>
#include <utility>

#include "core/dictionary_address.h"
#include "core/note_codec.h"
#include "flashpal/logic/placement.h"
#include "flashpal/logic/profile_keys.h"
#include "flashpal/logic/review/review_settings.h"
#include "flashpal/logic/word_shuffle.h"

namespace wordkit {

namespace {

// The settings' desired recall, or the default while it is none the dialog would take.
double RetentionOf(const CompanionSettings& settings) {
  return settings.desiredRetention >= kRetentionPercentLow &&
                 settings.desiredRetention <= kRetentionPercentHigh
             ? settings.desiredRetention / 100.0
             : fsrs::kDefaultRetention;
}

}  // namespace

CWordDeck::CWordDeck(CompanionSettings& settings, DeckSeams seams, std::string dictionaryBase)
    : settings_(settings),
      seams_(std::move(seams)),
      dictionaryBase_(std::move(dictionaryBase)),
      notePath_(profile::kNoteFile.fallback),
      review_({seams_.prompts, seams_.reviewLogs, seams_.msNow, seams_.dayStartOf},
              RetentionOf(settings), settings.newWordsPerDay) {}

DeckLoad CWordDeck::Load(std::u16string_view path) {
  const std::uint64_t thisLoad = ++loadsBegun_;
  order_.clear();
  entries_.Clear();
  position_ = 0;

  std::u16string chosen(path);
  if (chosen.empty()) {
    chosen = seams_.prompts.AskOpenPath(FileDialogRequest{}).value_or(std::u16string());
  }
  FileRead read;
  bool empty = false;
  if (chosen.empty()) {
    read.error = {FileProblem::BadName, chosen, {}};  // a cancelled dialog names no file
  } else {
    // Read and decoded aside, into entries of their own, and only then made the deck's.
    WordBook entries;
    std::vector<std::uint32_t> order;
    {
      const LoadUnderWay underWay(loading_);
      BookLoadRunner& loads = seams_.loads != nullptr ? *seams_.loads : LoadOnTheSpot();
      loads.Run(chosen, [&] {
        read = seams_.files.ReadAll(chosen);
        if (!read.bytes) {
          return;
        }
        empty = read.bytes->empty();
        // The entries keep the file's bytes as their storage rather than a copy of them.
        const bool settled = IsSettled(read);
        auto bytes = std::make_shared<const NoteFileBytes>(std::move(*read.bytes));
        if (seams_.versions != nullptr && settled) {
          seams_.versions->Seen(chosen, bytes->Bytes());
        }
        DecodeNoteFile(bytes, entries);
        order = RecordOrder(entries, *bytes);
      });
    }
    if (thisLoad != loadsBegun_) {
      return {DeckLoadStatus::Superseded, std::nullopt};
    }
    entries_ = std::move(entries);
    order_ = std::move(order);
  }
  review_.BookChanged(chosen, entries_, order_, std::nullopt);
  if (!read.bytes) {
    seams_.prompts.ReportFileError(read.error);
    return {DeckLoadStatus::CannotOpen, kQuitCodeCannotOpenNote};
  }
  if (empty) {
    seams_.prompts.ShowMessage(kNoDictionaryFileMessage);
    return {DeckLoadStatus::EmptyFile, kQuitCodeEmptyNote};
  }

  if (settings_.randomOrder != 0) {
    StartRandomRun();
  } else {
    ResumeOrderedRun();
  }
  if (ReviewOrderInForce(settings_)) {
    position_ = review_.Next().value_or(0);
  } else {
    review_.Showing(position_);
  }
  return {};
}

// Each record in file order names the entry of its word. A saved file lists its words in the
// book's order, so the next entry is tried before a search.
std::vector<std::uint32_t> CWordDeck::RecordOrder(const WordBook& entries,
                                                  const NoteFileBytes& bytes) {
  std::vector<std::uint32_t> order;
  // One position a record, and a book holds one record a word unless a word repeats: grown
  // by doubling, the vector would hold twice that for a moment at its last growth.
  order.reserve(entries.Count());
  NoteRecordReader reader(bytes);
  NoteRecord record;
  std::size_t next = 0;
  while (reader.Next(record)) {
    std::size_t position = next;
    if (position >= entries.Count() || entries.At(position).word != record.word) {
      position = entries.PositionOf(record.word);
    }
    order.push_back(static_cast<std::uint32_t>(position));
    next = position + 1;
  }
  return order;
}

std::vector<std::u16string> CWordDeck::Words() const {
  std::vector<std::u16string> words;
  words.reserve(order_.size());
  for (std::uint32_t position : order_) {
    words.emplace_back(entries_.At(position).word);
  }
  return words;
}

// The ordered run's counter waits in Dic_count_memory while the random run counts from 0.
void CWordDeck::StartRandomRun() {
  WriteSetting(seams_.profile, profile::kDicCountMemory, stepCounter_);
  stepCounter_ = 0;
  seams_.random.Seed(static_cast<std::uint32_t>(seams_.msNow() / 1000));
  ShuffleWords(order_, seams_.random);
}

// A saved counter of 0 counts as none saved; then the last run's Dic_count goes on.
void CWordDeck::ResumeOrderedRun() {
  const std::int32_t saved = ReadSetting(seams_.profile, profile::kDicCountMemory);
  WriteSetting(seams_.profile, profile::kDicCountMemory, 0);
  stepCounter_ = saved != 0 ? saved : ReadSetting(seams_.profile, profile::kDicCount);
}

DeckTick CWordDeck::Tick() {
  DeckTick tick;
  if (Loading()) {
    return tick;
  }
  if (ReviewOrderInForce(settings_)) {
    // The review order keeps the step counter of the other two as it stands.
    position_ = review_.Next().value_or(position_);
  } else if (order_.empty() || position_ + 1 >= order_.size()) {
    position_ = 0;
    stepCounter_ = 0;
    WriteSetting(seams_.profile, profile::kDicCount, stepCounter_);
  } else {
    ++position_;
    // A hand-edited counter may stand at the top of the range: wrap as a 32-bit count does.
    stepCounter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(stepCounter_) + 1u);
    WriteSetting(seams_.profile, profile::kDicCount, stepCounter_);
  }
  if (!ReviewOrderInForce(settings_) && !order_.empty()) {
    review_.Showing(position_);
  }

  if (settings_.dictionaryOpen == 1 && settings_.webFind == 1 && !order_.empty()) {
    tick.dictionaryAddress =
        DictionaryLookupAddress(dictionaryBase_, entries_.At(order_[position_]).word);
  }
  if (settings_.bubbleRandomPlace != 0) {
    const WindowRect& bubble = settings_.bubbleRect;
    const ScreenPoint place = RandomPlacement(settings_.workArea.right, settings_.workArea.bottom,
                                              {bubble.width, bubble.height}, seams_.random);
    WriteSetting(seams_.profile, profile::kBubblePosX, place.x);
    WriteSetting(seams_.profile, profile::kBubblePosY, place.y);
    tick.randomMove = place;
  }
  return tick;
}

// In review order the steps go through what was shown, and on past it in review order.
void CWordDeck::Next() {
  if (order_.empty() || Loading()) {
    return;
  }
  if (ReviewOrderInForce(settings_)) {
    position_ = review_.Forward().value_or(position_);
    return;
  }
  position_ = position_ + 1 < order_.size() ? position_ + 1 : 0;
  review_.Showing(position_);
}

void CWordDeck::Previous() {
  if (order_.empty() || Loading()) {
    return;
  }
  if (ReviewOrderInForce(settings_)) {
    position_ = review_.Back().value_or(position_);
    return;
  }
  position_ = position_ > 0 ? position_ - 1 : order_.size() - 1;
  review_.Showing(position_);
}

void CWordDeck::ShowMostDue() {
  if (ReviewOrderInForce(settings_) && !order_.empty()) {
    position_ = review_.Next().value_or(position_);
  }
}

bool CWordDeck::Grade(ReviewGrade grade) {
  return !order_.empty() && !Loading() && review_.Grade(grade == ReviewGrade::Known);
}

bool CWordDeck::UndoGrade() {
  if (Loading()) {
    return false;
  }
  const std::optional<std::size_t> back = review_.Undo();
  if (back && *back < order_.size()) {
    position_ = *back;
  }
  return back.has_value();
}

std::optional<ReviewGrade> CWordDeck::Mark() const {
  const std::optional<bool> good = review_.ShowingGrade();
  if (!good) {
    return std::nullopt;
  }
  return *good ? ReviewGrade::Known : ReviewGrade::Forgotten;
}

std::optional<ShowReason> CWordDeck::Reason() const {
  return ReviewOrderInForce(settings_) ? review_.Reason() : std::nullopt;
}

void CWordDeck::ReviewSettingsChanged() {
  review_.SetRetention(RetentionOf(settings_));
  review_.SetDailyNewWords(settings_.newWordsPerDay);
}

std::optional<WordEntryView> CWordDeck::Current() const {
  if (order_.empty()) {
    return std::nullopt;
  }
  return entries_.At(order_[position_]);
}

std::vector<DeckLine> CWordDeck::LinesForLevel(int level) const {
  std::vector<DeckLine> lines;
  const std::optional<WordEntryView> entry = Current();
  if (!entry) {
    return lines;
  }
  if (level != 0) {
    lines.push_back({LineRole::Yomigana, entry->yomigana});
  }
  lines.push_back({LineRole::Word, entry->word});
  if (level == 2) {
    lines.push_back({LineRole::Meaning, entry->meaning});
  }
  return lines;
}

}  // namespace wordkit

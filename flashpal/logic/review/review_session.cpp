// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review/review_session.h"

#include <limits>
#include <utility>

#include "core/review_log.h"
#include "flashpal/logic/review/review_reading.h"

namespace wordkit {
namespace {

// The showings a step back can reach.
constexpr std::size_t kShowingsKept = 200;
// In wordOfEntry_, marks an entry that the order has not reached; it is no valid index into the
// per-word lists.
constexpr std::uint32_t kNoWord = std::numeric_limits<std::uint32_t>::max();

std::u16string Number(std::size_t value) {
  const std::string digits = std::to_string(value);
  // Decimal digits are ASCII, so each char widens to the same UTF-16 unit.
  return std::u16string(digits.begin(), digits.end());
}

// Names a refused log line first, and the earlier review file only when no log has one, so it
// makes sense only when something was refused.
std::u16string FirstPlace(const ReviewReading& reading) {
  if (!reading.refused.empty()) {
    const RefusedLines& first = reading.refused.front();
    return std::u16string(first.device.begin(), first.device.end()) + u".log " +
           Number(first.firstLine) + u"번째 줄";
  }
  return u"이전 복습 기록 파일";
}

}  // namespace

std::u16string RefusedReviewLinesMessage(std::size_t lines, std::u16string_view firstPlace) {
  return u"복습 기록에서 읽을 수 없거나 값이 범위를 벗어난 줄 " + Number(lines) +
         u"개를 건너뛰었습니다.\n(처음: " + std::u16string(firstPlace) +
         u")\n나머지 기록으로 복습 순서를 이어 갑니다.";
}

// Reads nothing yet: the logs are opened and replayed at the first Next, Grade or Undo.
ReviewSession::ReviewSession(ReviewSessionSeams seams, double retention, int dailyNewWords)
    : seams_(std::move(seams)), retention_(retention), dailyNew_(dailyNewWords) {}

ReviewSession::~ReviewSession() = default;

// Keeps pointers to `entries` and `order`, which must therefore stay alive and in place until the
// next call. `kept` is the current showing's position in the new order, if it has one.
void ReviewSession::BookChanged(std::u16string_view notePath, const WordBook& entries,
                                const std::vector<std::uint32_t>& order,
                                std::optional<std::size_t> kept) {
  if (notePath != notePath_) {
    // Has to come before logs_ is let go: a late write failure belongs to the old book and is told
    // under its flag.
    FinishWriting();
    notePath_ = std::u16string(notePath);
    logs_.reset();
    loaded_ = false;
    writeFailureTold_ = false;
    refusalTold_ = false;
  }
  entries_ = &entries;
  order_ = &order;
  std::optional<Shown> keep;
  // Positions in the history refer to the old order, so only the current showing survives, moved
  // to its new position. It keeps its grade and time, so Grade can still replace that grade.
  if (kept && Current() != nullptr) {
    keep = *Current();
    keep->position = *kept;
  }
  shown_.clear();
  cursor_ = 0;
  if (keep) {
    Push(*keep);
  }
  if (loaded_) {
    Load();  // the book's repeat counts and words may differ
  } else {
    // Without a loaded book there is nothing to carry over; dropping the queue keeps one book's
    // showings out of the next book's queue.
    queue_.reset();
  }
}

void ReviewSession::Load() {
  loaded_ = true;
  // An open log is kept over reloads; only a change of book closes it. Without a way to open one,
  // the session runs on states in memory.
  if (!logs_ && seams_.openLogs) {
    logs_ = seams_.openLogs(notePath_);
  }
  ReplayOptions options;
  options.retention = retention_;
  // Looks the word up in entries_ at the time of the call; a word that is no longer in the book
  // counts as added once.
  options.repeatCountOf = [this](std::string_view text) {
    if (entries_ != nullptr) {
      if (const std::optional<std::u16string> word = WordOfReviewText(text)) {
        if (const std::optional<WordEntryView> entry = entries_->Find(*word)) {
          return entry->repeatCount;
        }
      }
    }
    return 1;
  };
  if (!logs_) {
    states_ = ReviewStates({}, std::move(options));
    BuildQueue();
    return;
  }
  options.ownDevice = logs_->Device();
  ReviewReading reading = ReadReviews(*logs_, std::move(options), true);
  // BuildQueue reads each word's memory from states_, so the new states must be in place first.
  states_ = std::move(reading.states);
  BuildQueue();
  if (reading.earlierDamaged) {
    seams_.prompts.ShowMessage(kDamagedReviewFileMessage);
  }
  if (reading.conversionFailed) {
    seams_.prompts.ReportFileError(*reading.conversionFailed);
  }
  std::size_t refused = reading.earlierRefused;
  for (const RefusedLines& log : reading.refused) {
    refused += log.count;
  }
  // Load runs again whenever a log changes, so the flag keeps the same refused lines from being
  // told each time; a change of book clears it.
  if (refused > 0 && !refusalTold_) {
    refusalTold_ = true;
    seams_.prompts.ShowMessage(RefusedReviewLinesMessage(refused, FirstPlace(reading)));
  }
}

void ReviewSession::BuildQueue() {
  // The old queue knows words only by number, and those numbers index the old texts, so the two
  // are taken out together before the lists are refilled.
  std::vector<std::string> earlierTexts = std::move(texts_);
  std::unique_ptr<ReviewQueue> earlier = std::move(queue_);
  wordOfEntry_.assign(entries_ != nullptr ? entries_->Count() : 0, kNoWord);
  firstPosition_.clear();
  texts_.clear();
  wordOfText_.clear();
  if (entries_ != nullptr && order_ != nullptr) {
    for (std::size_t position = 0; position < order_->size(); ++position) {
      std::uint32_t& word = wordOfEntry_[(*order_)[position]];
      // Words are numbered as the order first reaches them, and a repeat keeps the first position:
      // the order 5, 2, 5 makes entry 5 word 0 at position 0 and entry 2 word 1 at position 1.
      if (word == kNoWord) {
        word = static_cast<std::uint32_t>(firstPosition_.size());
        firstPosition_.push_back(position);
        texts_.push_back(ReviewWordText(entries_->At((*order_)[position]).word));
      }
    }
  }
  wordOfText_.reserve(texts_.size());
  std::vector<QueueWord> words;
  words.reserve(texts_.size());
  for (std::size_t word = 0; word < texts_.size(); ++word) {
    wordOfText_.emplace(texts_[word], word);
    words.push_back(QueueWordOf(word));
  }
  queue_ = std::make_unique<ReviewQueue>(words, dailyNew_, seams_.dayStartOf);
  if (earlier) {
    // What this run showed is carried over by text, as a word's number may have changed; words
    // gone from the book drop out here.
    for (std::size_t word = 0; word < earlierTexts.size(); ++word) {
      if (const std::optional<ReviewQueue::Run> run = earlier->RunOf(word)) {
        if (const std::optional<std::size_t> now = WordOfText(earlierTexts[word])) {
          queue_->Resume(*now, *run);
        }
      }
    }
  }
}

void ReviewSession::ReloadIfChanged() {
  if (logs_ && logs_->Changed()) {
    Load();
  }
}

QueueWord ReviewSession::QueueWordOf(std::size_t word) const {
  return {states_.Find(texts_[word]), states_.FirstGradeOf(texts_[word])};
}

std::size_t ReviewSession::WordOf(std::size_t position) const {
  // Holds only for a position in the order that BuildQueue last read, since the numbers are made
  // there.
  return wordOfEntry_[(*order_)[position]];
}

std::optional<std::size_t> ReviewSession::WordOfText(std::string_view text) const {
  const auto found = wordOfText_.find(text);
  return found == wordOfText_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

void ReviewSession::Push(Shown shown) {
  // A new showing goes to the end even after a step back, so the later showings stay reachable.
  // Past 200 the oldest is dropped, and the cursor is set afterwards to match.
  shown_.push_back(shown);
  if (shown_.size() > kShowingsKept) {
    shown_.pop_front();
  }
  cursor_ = shown_.size() - 1;
}

ReviewSession::Shown* ReviewSession::Current() {
  return shown_.empty() ? nullptr : &shown_[cursor_];
}

const ReviewSession::Shown* ReviewSession::Current() const {
  return shown_.empty() ? nullptr : &shown_[cursor_];
}

std::optional<std::size_t> ReviewSession::Next() {
  TellSyncFailure();
  if (entries_ == nullptr || order_ == nullptr || order_->empty()) {
    return std::nullopt;
  }
  if (!loaded_) {
    Load();
  } else {
    ReloadIfChanged();
  }
  // queue_ is set by now, as every path through Load builds one.
  const std::optional<Pick> pick = queue_->Next(seams_.nowMs());
  if (!pick) {
    return std::nullopt;
  }
  Push({firstPosition_[pick->word], pick->reason, std::nullopt, 0});
  return firstPosition_[pick->word];
}

std::optional<std::size_t> ReviewSession::Back() {
  if (shown_.empty()) {
    return std::nullopt;
  }
  // At the oldest showing the position is returned again, without a new rest for the word.
  if (cursor_ > 0) {
    --cursor_;
    if (queue_) {
      // Counting the word as shown makes it rest, so the queue does not bring it straight back if
      // it goes ungraded.
      queue_->Shown(WordOf(shown_[cursor_].position), seams_.nowMs());
    }
  }
  return shown_[cursor_].position;
}

std::optional<std::size_t> ReviewSession::Forward() {
  if (cursor_ + 1 < shown_.size()) {
    ++cursor_;
    if (queue_) {
      queue_->Shown(WordOf(shown_[cursor_].position), seams_.nowMs());
    }
    return shown_[cursor_].position;
  }
  // At the newest showing, or with no history, going forward means a new pick.
  return Next();
}

void ReviewSession::Showing(std::size_t position) {
  TellSyncFailure();
  // Carries no reason, since the queue did not choose the word, and leaves the queue's own record
  // of showings as it was.
  Push({position, std::nullopt, std::nullopt, 0});
}

// On false nothing reached the states or the queue: callers append first and change memory only
// after success.
bool ReviewSession::AppendOrTell(const std::string& lines) {
  if (!logs_) {
    return true;  // grades are kept for this run only
  }
  if (const std::optional<FileError> failed = logs_->Append(lines)) {
    TellWriteFailure(*failed);
    return false;
  }
  return true;
}

void ReviewSession::TellWriteFailure(const FileError& failed) {
  // One report per book covers append and sync failures alike, so a disk that keeps failing does
  // not interrupt every grade.
  if (!writeFailureTold_) {
    writeFailureTold_ = true;
    seams_.prompts.ReportFileError(failed);
  }
}

// The grade stays: its line is in the log, for every reader, but may not outlive a crash.
void ReviewSession::TellSyncFailure() {
  if (logs_) {
    if (const std::optional<FileError> failed = logs_->TakeSyncFailure()) {
      TellWriteFailure(*failed);
    }
  }
}

void ReviewSession::FinishWriting() {
  if (logs_) {
    if (const std::optional<FileError> failed = logs_->WaitUntilOnDisk()) {
      TellWriteFailure(*failed);
    }
  }
}

// Writes the grade to the log first, then brings the states, the queue and the showing into line
// with it, in that order. False means that there was nothing to grade or the line could not be
// written.
bool ReviewSession::Grade(bool good) {
  TellSyncFailure();
  Shown* shown = Current();
  if (shown == nullptr || entries_ == nullptr || shown->position >= order_->size()) {
    return false;
  }
  // An ungraded showing has an empty grade, which equals neither value; the same grade given twice
  // writes no second line.
  if (shown->grade == good) {
    return true;
  }
  const std::size_t position = shown->position;
  // Another program of this device may have written its log meanwhile: what to take back, and
  // from what memory, is read from the log as it stands.
  if (!loaded_) {
    Load();
  } else {
    ReloadIfChanged();
  }
  // Looked up only after a possible reload, which may renumber the words; the showing itself is
  // left alone by a reload.
  const std::size_t word = WordOf(position);
  const std::string& text = texts_[word];
  const std::int64_t now = seams_.nowMs();
  ReviewEvent event{now,
                    good ? ReviewAct::Good : ReviewAct::Again,
                    std::u16string(entries_->At((*order_)[position]).word),
                    {}};
  // A grade given on this showing is replaced when it is still this device's last.
  const std::optional<ReviewStates::OwnGrade> last = states_.LastOwnGrade();
  // Time and word must both match. If this device has graded anything since, that showing's grade
  // is no longer the last, and the new one is added after it.
  const bool replace =
      shown->grade && last && last->wordText == text && last->atMs == shown->gradedAtMs;
  std::string lines;
  if (replace) {
    ReviewEvent undo = event;
    undo.act = ReviewAct::Undo;
    lines += EncodeReviewEvent(undo).value_or(std::string());
  }
  const std::optional<std::string> line = EncodeReviewEvent(event);
  // Undo and grade go out in one append, so that correcting a grade is a single write.
  if (!line || !AppendOrTell(lines + *line)) {
    return false;
  }
  // The undo comes first here as in the log, so the new grade starts from the memory before the
  // replaced one.
  if (replace) {
    states_.Add(now, ReviewAct::Undo, text);
  }
  states_.Add(now, event.act, text);
  // QueueWordOf reads states_, so this must follow Add; the queue then files the word under its
  // new due time.
  queue_->Updated(word, QueueWordOf(word), now);
  shown->grade = good;
  shown->gradedAtMs = now;
  return true;
}

// Takes back this device's last grade, whichever showing it was given on, and makes its word the
// current one.
std::optional<std::size_t> ReviewSession::Undo() {
  TellSyncFailure();
  if (entries_ == nullptr) {
    return std::nullopt;
  }
  if (!loaded_) {
    Load();
  } else {
    ReloadIfChanged();
  }
  const std::optional<ReviewStates::OwnGrade> last = states_.LastOwnGrade();
  if (!last) {
    return std::nullopt;
  }
  // Copied out before states_ changes below, as the text is still needed after that.
  const std::string text(last->wordText);
  const std::int64_t gradedAt = last->atMs;
  const std::int64_t now = seams_.nowMs();
  const std::optional<std::u16string> word16 = WordOfReviewText(text);
  const std::optional<std::string> line =
      word16 ? EncodeReviewEvent({now, ReviewAct::Undo, *word16, {}}) : std::nullopt;
  if (!line || !AppendOrTell(*line)) {
    return std::nullopt;
  }
  states_.Add(now, ReviewAct::Undo, text);
  const std::optional<std::size_t> word = WordOfText(text);
  // The grade may belong to a word that this order does not hold: it is taken back all the same,
  // but there is no position to show.
  if (!word) {
    return std::nullopt;
  }
  queue_->Updated(*word, QueueWordOf(*word), now);
  for (auto shown = shown_.rbegin(); shown != shown_.rend(); ++shown) {
    // Clearing the grade matters for a later one: Grade would otherwise take the same answer as
    // already given and write nothing.
    if (shown->grade && shown->gradedAtMs == gradedAt && WordOf(shown->position) == *word) {
      shown->grade.reset();
      break;
    }
  }
  const Shown* current = Current();
  // When another word is on show, the undone one gets a showing of its own, with the reason that
  // its restored memory gives now.
  if (current == nullptr || WordOf(current->position) != *word) {
    Push({firstPosition_[*word], queue_->ReasonNow(*word, now), std::nullopt, 0});
  }
  // Comes after Updated, which clears the rest that is set here.
  queue_->Shown(*word, now);
  return Current()->position;
}

std::optional<ShowReason> ReviewSession::Reason() const {
  const Shown* shown = Current();
  // Empty before the first showing, and for one that came through Showing.
  return shown != nullptr ? shown->reason : std::nullopt;
}

std::optional<bool> ReviewSession::ShowingGrade() const {
  const Shown* shown = Current();
  return shown != nullptr ? shown->grade : std::nullopt;
}

void ReviewSession::SetRetention(double retention) {
  if (retention == retention_) {
    return;
  }
  retention_ = retention;
  if (loaded_) {
    Load();  // every interval is the replay's
  }
}

void ReviewSession::SetDailyNewWords(int words) {
  dailyNew_ = words;
  if (queue_) {
    // Takes effect at the next pick, with today's count kept; a queue built later gets the limit
    // from dailyNew_.
    queue_->SetDailyNewWords(words);
  }
}

}  // namespace wordkit

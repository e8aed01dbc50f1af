// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review/review_states.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <thread>
#include <tuple>

namespace wordkit {
namespace {

// Turns the devices' logs into one memory per word. The constructor reads the logs in pieces, then
// walks them log by log to number the words and settle undos, and last sorts each word's events
// and folds them through fsrs. Add later puts single events of the own device into the same sorted
// lists and updates that word alone. Word texts are views into storage_, a deque, so adding to it
// leaves them valid.
constexpr std::size_t kMostDevices = std::numeric_limits<std::uint16_t>::max();
// Below this many bytes a log is read by one thread: starting more costs more than it saves.
constexpr std::size_t kPieceBytes = 1 << 20;

bool IsGrade(ReviewAct act) {
  return act == ReviewAct::Good || act == ReviewAct::Again;
}

unsigned Threads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

// Runs work(0) ... work(count - 1) on up to Threads() threads, and returns when all are done.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  const std::size_t threads = std::min<std::size_t>(Threads(), count);
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      work(i);
    }
    return;
  }
  // The threads share this counter: next++ gives each index to exactly one of them, and a thread
  // done early goes on to the next index.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> running;
  for (std::size_t t = 0; t < threads; ++t) {
    running.emplace_back([&] {
      for (std::size_t i = next++; i < count; i = next++) {
        work(i);
      }
    });
  }
  for (std::thread& thread : running) {
    thread.join();
  }
}

// One piece of a log, whole lines, read by itself.
struct Piece {
  std::string_view bytes;
  struct Line {
    std::string_view word;
    std::size_t hash;
    std::int64_t atMs;
    ReviewAct act;
    std::uint32_t start;  // into starts, for a Start
    std::uint32_t line;   // within the piece, 1-based
  };
  std::vector<Line> lines;
  std::vector<ReviewStart> starts;
  std::deque<std::string> rewritten;
  std::size_t lineCount = 0;
  std::size_t refused = 0;
  std::size_t firstRefused = 0;

  void Read() {
    ReviewLogReader reader(bytes);
    lines.reserve(bytes.size() / 24);
    ReviewLogLine line;
    while (reader.Next(line)) {
      std::uint32_t start = 0;
      if (line.act == ReviewAct::Start) {
        start = static_cast<std::uint32_t>(starts.size());
        starts.push_back(line.start);
      }
      lines.push_back({line.word, std::hash<std::string_view>{}(line.word), line.atMs, line.act,
                       start, static_cast<std::uint32_t>(reader.LineNumber())});
    }
    lineCount = reader.LineNumber();
    refused = reader.Refused();
    firstRefused = reader.FirstRefusedLine();
    rewritten = reader.TakeRewritten();
  }
};

// A log cut into pieces at line ends, about `count` of them.
std::vector<Piece> PiecesOf(std::string_view bytes, std::size_t count) {
  std::vector<Piece> pieces;
  std::size_t from = 0;
  // Each cut moves to just after a newline, so no line is split. With 100 bytes and a count of 3
  // the cuts aim at 33 and 66; if the first newline is at 80, the first piece ends at 81 and max
  // starts the next search there, not at 66. Long lines can thus give fewer pieces, and an empty
  // log gives none.
  for (std::size_t i = 1; i <= count && from < bytes.size(); ++i) {
    std::size_t to = i == count ? bytes.size() : bytes.size() / count * i;
    if (to < bytes.size()) {
      const std::size_t end = bytes.find('\n', std::max(to, from));
      to = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    Piece piece;
    piece.bytes = bytes.substr(from, to - from);
    pieces.push_back(std::move(piece));
    from = to;
  }
  return pieces;
}

}  // namespace

ReviewStates::ReviewStates(std::vector<ReviewLog> logs, ReplayOptions options)
    : options_(std::move(options)) {
  // A device may have a log beside the book and one in the state folder: they keep the order
  // they were read in, and count on from each other.
  std::stable_sort(logs.begin(), logs.end(),
                   [](const ReviewLog& a, const ReviewLog& b) { return a.device < b.device; });
  // Device indexes are 16 bits wide: 65535 logs and the own device fill 0 to 65535. Logs beyond
  // that, the last by device id, are dropped.
  if (logs.size() > kMostDevices) {
    logs.resize(kMostDevices);
  }
  // All devices are entered before any index is stored, because an insertion into the sorted list
  // shifts the indexes after it.
  for (const ReviewLog& log : logs) {
    DeviceIndex(log.device);
  }
  ownDevice_ = DeviceIndex(options_.ownDevice);
  // Counted per device, so two logs of one device never give two events the same seq.
  std::vector<std::uint32_t> nextSeq(devices_.size(), 0);

  // Every log's pieces are read at once, each on a thread of its own; the words are then
  // numbered, and each log's undos settled, in the logs' order.
  std::vector<std::vector<Piece>> pieces;
  std::vector<std::pair<std::size_t, std::size_t>> all;  // log, piece
  std::size_t bytes = 0;
  for (ReviewLog& log : logs) {
    storage_.push_back(std::move(log.bytes));
    bytes += storage_.back().size();
    pieces.push_back(PiecesOf(storage_.back(), storage_.back().size() / kPieceBytes + 1));
    for (std::size_t piece = 0; piece < pieces.back().size(); ++piece) {
      all.emplace_back(pieces.size() - 1, piece);
    }
  }
  const auto read = [&](std::size_t i) { pieces[all[i].first][all[i].second].Read(); };
  if (bytes < kPieceBytes) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      read(i);  // a few lines: a thread would cost more than it saves
    }
  } else {
    InParallel(all.size(), read);
  }
  index_.Reserve(bytes / 100);
  for (std::size_t log = 0; log < logs.size(); ++log) {
    const std::uint16_t device = DeviceIndex(logs[log].device);
    const std::string& text = storage_[log];
    std::uint32_t& seq = nextSeq[device];
    // The log's grades in force, as word and place among that word's events.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> inForce;
    std::size_t refused = 0;
    std::size_t firstRefused = 0;
    std::size_t linesBefore = 0;
    auto refuse = [&](std::size_t line) {
      if (refused++ == 0 || line < firstRefused) {
        firstRefused = line;
      }
    };
    for (Piece& piece : pieces[log]) {
      // The piece numbers lines from its own start, so linesBefore is added. refuse counts one
      // line and the rest follow: 3 refused lines give 1 + 2.
      if (piece.refused > 0) {
        refuse(linesBefore + piece.firstRefused);
        refused += piece.refused - 1;
      }
      for (const Piece::Line& line : piece.lines) {
        ++eventCount_;
        // A word outside the log's bytes lives in its piece, which is cleared below, so WordIndex
        // must copy it into storage_.
        const bool inBytes =
            line.word.data() >= text.data() && line.word.data() <= text.data() + text.size();
        const std::uint32_t word = WordIndex({line.word, line.hash}, !inBytes);
        if (line.act == ReviewAct::Undo) {
          // An undo must name the word of this log's latest grade still in force. After grades of
          // A and then B, undoing B and then A works, while undoing A first is refused. The list
          // starts empty for each log, so an undo cannot reach a grade in another log, even one of
          // the same device.
          if (inForce.empty() || inForce.back().first != word) {
            refuse(linesBefore + line.line);
            continue;
          }
          // The event is marked, not erased, since inForce holds places in the list that an
          // erasure would shift.
          words_[inForce.back().first].events[inForce.back().second].cancelled = true;
          inForce.pop_back();
          continue;
        }
        Event event;
        event.atMs = line.atMs;
        event.seq = seq++;
        event.device = device;
        event.act = line.act;
        if (line.act == ReviewAct::Start) {
          event.start = static_cast<std::uint32_t>(starts_.size());
          starts_.push_back(piece.starts[line.start]);
        }
        std::vector<Event>& events = words_[word].events;
        if (IsGrade(line.act)) {
          inForce.emplace_back(word, static_cast<std::uint32_t>(events.size()));
        }
        events.push_back(event);
      }
      linesBefore += piece.lineCount;
    }
    if (device == ownDevice_) {
      // The sort below moves events, so own grades are remembered by seq instead of by place.
      for (const auto& [word, place] : inForce) {
        ownGrades_.push_back({word, words_[word].events[place].seq});
      }
    }
    if (refused > 0) {
      refused_.push_back({devices_[device], refused, firstRefused});
    }
  }
  nextOwnSeq_ = nextSeq[ownDevice_];
  pieces.clear();
  // Each word replayed by itself: a share of the words on each thread.
  const std::size_t shares = std::min<std::size_t>(Threads() * 4, words_.size() / 4096 + 1);
  // No word is in two shares, so the threads need no lock: 10000 words give 10000 / 4096 + 1 = 3
  // shares, and share 0 takes words 0, 3, 6 and so on. Fold may call repeatCountOf here, so it
  // must bear calls from several threads at once.
  InParallel(shares, [&](std::size_t share) {
    for (std::size_t i = share; i < words_.size(); i += shares) {
      Word& word = words_[i];
      std::sort(word.events.begin(), word.events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.atMs, a.device, a.seq) < std::tie(b.atMs, b.device, b.seq);
      });
      Fold(word);
    }
  });
}

std::uint16_t ReviewStates::DeviceIndex(const std::string& device) {
  auto found = std::lower_bound(devices_.begin(), devices_.end(), device);
  if (found == devices_.end() || *found != device) {
    found = devices_.insert(found, device);
  }
  return static_cast<std::uint16_t>(found - devices_.begin());
}

// Keeps a power of two, which the mask needs, and at least two slots per word: 100 words need 200
// and get 256. It never shrinks, and growing places the used slots anew because their positions
// depend on the capacity.
void ReviewStates::Index::Reserve(std::size_t words) {
  std::size_t capacity = 16;
  while (capacity < words * 2) {
    capacity *= 2;
  }
  if (capacity <= slots_.size()) {
    return;
  }
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.word != kEmpty) {
      std::size_t at = slot.hash & (slots_.size() - 1);
      while (slots_[at].word != kEmpty) {
        at = (at + 1) & (slots_.size() - 1);
      }
      slots_[at] = slot;
      ++used_;
    }
  }
}

std::optional<std::uint32_t> ReviewStates::Index::Find(
    const Key& key, const std::vector<std::string_view>& texts) const {
  if (slots_.empty()) {
    return std::nullopt;
  }
  // At least half the slots are empty and none is ever vacated, so the walk ends, and an empty
  // slot proves the word absent.
  for (std::size_t at = key.hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[at];
    if (slot.word == kEmpty) {
      return std::nullopt;
    }
    if (slot.hash == key.hash && texts[slot.word] == key.text) {
      return slot.word;
    }
  }
}

// Does not check for duplicates, so Find must have failed first. The ninth word in 16 slots would
// need 18, so the table grows to 32.
void ReviewStates::Index::Insert(const Key& key, std::uint32_t word) {
  if ((used_ + 1) * 2 > slots_.size()) {
    Reserve(used_ + 1);
  }
  std::size_t at = key.hash & (slots_.size() - 1);
  while (slots_[at].word != kEmpty) {
    at = (at + 1) & (slots_.size() - 1);
  }
  slots_[at] = {key.hash, word};
  ++used_;
}

// Numbers follow first appearance, and words_ and texts_ grow together so that one number serves
// both. With keepText false the text must already lie in storage_.
std::uint32_t ReviewStates::WordIndex(const Key& key, bool keepText) {
  if (const std::optional<std::uint32_t> found = index_.Find(key, texts_)) {
    return *found;
  }
  std::string_view text = key.text;
  if (keepText) {
    storage_.emplace_back(text);
    text = storage_.back();
  }
  const auto index = static_cast<std::uint32_t>(words_.size());
  words_.push_back({text, {}, std::nullopt, {}});
  texts_.push_back(text);
  index_.Insert({text, key.hash}, index);
  return index;
}

// A Start replaces the memory whatever came before. The repeat count is looked up only for a grade
// from the New phase; otherwise it stays 1.
fsrs::Memory ReviewStates::Step(const Word& word, const fsrs::Memory& memory, const Event& event,
                                bool due) const {
  if (event.act == ReviewAct::Start) {
    return fsrs::Started(starts_[event.start], event.atMs);
  }
  fsrs::GradeContext context{options_.retention, 1, word.text, due};
  if (memory.phase == ReviewPhase::New && options_.repeatCountOf) {
    context.repeatCount = options_.repeatCountOf(word.text);
  }
  return fsrs::Grade(memory, event.act == ReviewAct::Good, event.atMs, context);
}

// Replays from an empty memory, so it holds after a change anywhere in the list. The last event in
// force is sought first because only its step asks for the due time. With all events cancelled,
// the memory is the default one.
void ReviewStates::Fold(Word& word) const {
  fsrs::Memory memory;
  word.firstGradeMs.reset();
  const Event* last = nullptr;
  for (const Event& event : word.events) {
    if (!event.cancelled) {
      last = &event;
    }
  }
  for (const Event& event : word.events) {
    if (event.cancelled) {
      continue;
    }
    memory = Step(word, memory, event, &event == last);
    if (!word.firstGradeMs) {
      word.firstGradeMs = event.atMs;
    }
  }
  word.memory = memory;
}

// The pointer leads into words_, so an Add that brings a new word can invalidate it. A word whose
// grades are all taken back still gives a default memory, not null.
const fsrs::Memory* ReviewStates::Find(std::string_view wordText) const {
  const std::optional<std::uint32_t> found = index_.Find(KeyOf(wordText), texts_);
  return found ? &words_[*found].memory : nullptr;
}

std::optional<std::int64_t> ReviewStates::FirstGradeOf(std::string_view wordText) const {
  const std::optional<std::uint32_t> found = index_.Find(KeyOf(wordText), texts_);
  return found ? words_[*found].firstGradeMs : std::nullopt;
}

void ReviewStates::ForEachWord(
    const std::function<void(std::string_view, const fsrs::Memory&)>& visit) const {
  for (const Word& word : words_) {
    visit(word.text, word.memory);
  }
}

void ReviewStates::ForEachGrade(
    const std::function<void(std::string_view, std::int64_t, ReviewPhase, bool)>& visit) const {
  for (const Word& word : words_) {
    fsrs::Memory memory;
    for (const Event& event : word.events) {
      if (event.cancelled) {
        continue;
      }
      if (IsGrade(event.act)) {
        visit(word.text, event.atMs, memory.phase, event.act == ReviewAct::Good);
      }
      // A Start is stepped but not visited, so the next grade still reports the phase it led to.
      memory = Step(word, memory, event, false);
    }
  }
}

bool ReviewStates::Add(std::int64_t atMs, ReviewAct act, std::string_view wordText,
                       const ReviewStart& start) {
  // The undo must name the word of this device's latest grade in force, else nothing changes; its
  // atMs is not used.
  if (act == ReviewAct::Undo) {
    if (ownGrades_.empty() || words_[ownGrades_.back().word].text != wordText) {
      return false;
    }
    const OwnEntry taken = ownGrades_.back();
    ownGrades_.pop_back();
    std::vector<Event>& events = words_[taken.word].events;
    std::find_if(events.begin(), events.end(), IsOwn(taken))->cancelled = true;
    ++eventCount_;
    Fold(words_[taken.word]);
    return true;
  }
  // The text of a new word is copied, as the caller's view may not last. The reference is taken
  // afterwards because WordIndex can reallocate words_.
  const std::uint32_t index = WordIndex(KeyOf(wordText), true);
  Word& word = words_[index];
  Event event;
  event.atMs = atMs;
  event.seq = nextOwnSeq_++;
  event.device = ownDevice_;
  event.act = act;
  if (act == ReviewAct::Start) {
    event.start = static_cast<std::uint32_t>(starts_.size());
    starts_.push_back(start);
  }
  // Another device's events may be later than this one. With events at 100 and 300, one at 250
  // goes between them, and the word is folded again so that 300 is applied after it.
  const auto at = std::upper_bound(
      word.events.begin(), word.events.end(), event, [](const Event& a, const Event& b) {
        return std::tie(a.atMs, a.device, a.seq) < std::tie(b.atMs, b.device, b.seq);
      });
  const bool last = at == word.events.end();
  word.events.insert(at, event);
  if (IsGrade(act)) {
    ownGrades_.push_back({index, event.seq});
  }
  ++eventCount_;
  if (last) {
    // The usual case: one more step from the memory as it stands.
    word.memory = Step(word, word.memory, event, true);
    if (!word.firstGradeMs) {
      word.firstGradeMs = atMs;
    }
  } else {
    Fold(word);
  }
  return true;
}

// The entry holds only word and seq, so the moment and grade are read from the event, found by seq
// because insertions can move it.
std::optional<ReviewStates::OwnGrade> ReviewStates::LastOwnGrade() const {
  if (ownGrades_.empty()) {
    return std::nullopt;
  }
  const OwnEntry& top = ownGrades_.back();
  const std::vector<Event>& events = words_[top.word].events;
  const auto event = std::find_if(events.begin(), events.end(), IsOwn(top));
  return OwnGrade{words_[top.word].text, event->atMs, event->act == ReviewAct::Good};
}

}  // namespace wordkit

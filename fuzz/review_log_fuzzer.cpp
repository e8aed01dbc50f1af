// SPDX-License-Identifier: GPL-3.0-or-later
// The review logs and the review files of earlier versions, as a sync or a hand may leave
// them. For each input the fuzzer checks that reading never crashes; that every event read is
// one the writer writes again (unless spelt at the longest), to the same event; that refused
// lines and events together are no more than the lines there are; that a replay of the input
// as two devices' logs (split at its middle line) keeps every word's memory in the ranges a log
// may hold, whichever order the logs come in; and that an earlier review file gives records in
// their ranges only.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/review_file.h"
#include "core/review_log.h"
#include "flashpal/logic/review/review_states.h"

namespace {

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

bool InRange(const wordkit::fsrs::Memory& memory) {
  using namespace wordkit;
  if (memory.phase == ReviewPhase::New) {
    return memory.reviews <= kMostReviewCount;
  }
  return std::isfinite(memory.stability) && memory.stability >= kLeastStability &&
         memory.stability <= kGreatestStability && memory.difficulty >= kLeastDifficulty &&
         memory.difficulty <= kGreatestDifficulty && memory.dueMs >= 0 &&
         memory.dueMs <= kLatestReviewMs && memory.reviews <= kMostReviewCount &&
         memory.lapses <= kMostReviewCount && memory.intervalDays >= 0 &&
         memory.intervalDays <= 36500;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wordkit;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  ReviewLogReader reader(bytes);
  ReviewLogLine line;
  std::size_t events = 0;
  while (reader.Next(line)) {
    ++events;
    const std::optional<std::u16string> word = WordOfReviewText(line.word);
    Check(word.has_value());
    const ReviewEvent event{line.atMs, line.act, *word, line.start};
    const std::optional<std::string> written = EncodeReviewEvent(event);
    if (!written) {
      // Only a line at the longest whose numbers are written longer than it spelt them.
      Check(line.word.size() + 64 > kLongestReviewLine);
      continue;
    }
    ReviewLogReader again(*written);
    ReviewLogLine reread;
    Check(again.Next(reread));
    Check(reread.atMs == line.atMs && reread.act == line.act && reread.word == line.word);
    Check(line.act != ReviewAct::Start || reread.start == line.start);
    Check(!again.Next(reread) && again.Refused() == 0 && !again.TornTail());
  }
  std::size_t lines = 0;
  for (char c : bytes) {
    lines += c == '\n' ? 1 : 0;
  }
  Check(events + reader.Refused() == lines);
  Check(reader.TornTail() == (!bytes.empty() && bytes.back() != '\n'));

  const std::size_t middle = bytes.find('\n', bytes.size() / 2);
  const std::size_t cut = middle == std::string::npos ? bytes.size() : middle + 1;
  const std::vector<std::vector<ReviewLog>> orders = {
      {{"00000000000000aa", bytes.substr(0, cut)}, {"00000000000000bb", bytes.substr(cut)}},
      {{"00000000000000bb", bytes.substr(cut)}, {"00000000000000aa", bytes.substr(0, cut)}}};
  std::vector<fsrs::Memory> first;
  for (const std::vector<ReviewLog>& logs : orders) {
    ReplayOptions options;
    options.ownDevice = "00000000000000aa";
    const ReviewStates states(logs, options);
    std::vector<fsrs::Memory> memories;
    states.ForEachWord([&](std::string_view text, const fsrs::Memory& memory) {
      Check(InRange(memory));
      Check(states.Find(text) == &memory);
      memories.push_back(memory);
    });
    if (first.empty()) {
      first = memories;
    } else {
      Check(memories == first);
    }
  }

  if (const std::optional<ReviewFile> file = DecodeReviewFile(bytes)) {
    for (const ReviewRecord& record : file->records) {
      Check(record.dueAt >= 0 && record.dueAt <= kLatestReviewSeconds);
      Check(record.intervalDays >= 0 && record.intervalDays <= kLongestReviewIntervalDays);
      Check(record.gradeCount >= 1 && record.gradeCount <= kMostGradeCount);
      Check(record.easinessMilli >= kLeastEasinessMilli &&
            record.easinessMilli <= kGreatestEasinessMilli);
    }
  }
  return 0;
}

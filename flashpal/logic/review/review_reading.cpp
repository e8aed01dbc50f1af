// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review/review_reading.h"

#include <utility>

#include "flashpal/logic/review/fsrs.h"

namespace wordkit {

// Turns the records of an earlier review file into starting events and replays them with the
// book's logs. Each record becomes one Start, stamped with the word's last grade. ReadReviews
// encodes these as log lines and either appends them and reads the logs afresh, or hands them to
// the replay as one more log under this device's name.
std::vector<ReviewEvent> StartsOfEarlierFile(const ReviewFile& file) {
  std::vector<ReviewEvent> events;
  events.reserve(file.records.size());
  for (const ReviewRecord& record : file.records) {
    ReviewEvent event;
    event.atMs = record.lastGradedAt * 1000;
    event.act = ReviewAct::Start;
    event.word = record.word;
    ReviewStart& start = event.start;
    // A record needs both a repetition and an interval to count as learnt; with either at 0 there
    // is no interval to take a stability from.
    const bool learnt = record.repetitions > 0 && record.intervalDays > 0;
    start.phase = learnt ? ReviewPhase::Review : ReviewPhase::Relearning;
    start.stability = learnt ? fsrs::StabilityOfInterval(record.intervalDays) : fsrs::kWeights[0];
    // The ease is stored in thousandths: 2500 stands for 2.5.
    start.difficulty = fsrs::DifficultyOfEase(record.easinessMilli / 1000.0, start.stability);
    start.dueMs = record.dueAt * 1000;
    start.reviews = static_cast<std::uint32_t>(record.gradeCount);
    events.push_back(std::move(event));
  }
  return events;
}

ReviewReading ReadReviews(ReviewLogs& logs, ReplayOptions options, bool convert) {
  ReviewReading reading;
  std::vector<ReviewLog> read = logs.ReadAll();
  if (const std::optional<std::string> earlier = logs.ReadEarlierFile()) {
    const std::optional<ReviewFile> file = DecodeReviewFile(*earlier);
    if (!file) {
      reading.earlierDamaged = true;
      if (convert) {
        logs.SetEarlierFileAside(true);
      }
    } else {
      reading.earlierRefused = file->refusedLines;
      std::string lines;
      for (const ReviewEvent& event : StartsOfEarlierFile(*file)) {
        if (std::optional<std::string> line = EncodeReviewEvent(event)) {
          lines += *line;
        } else {
          ++reading.earlierRefused;
        }
      }
      bool converted = false;
      if (convert && !lines.empty()) {
        // On the disk before the file it came from is set aside.
        reading.conversionFailed = AppendToDisk(logs, lines);
        converted = !reading.conversionFailed;
      }
      // With no lines to bring in, the file is set aside all the same; a failed append leaves it
      // in place for a later try.
      if (converted || (convert && lines.empty())) {
        logs.SetEarlierFileAside(false);
        // The appended lines are now in the logs, so they come from this second reading alone and
        // are not counted twice.
        read = logs.ReadAll();
      } else {
        read.push_back({options.ownDevice, std::move(lines)});
      }
    }
  }
  reading.states = ReviewStates(std::move(read), std::move(options));
  reading.refused = reading.states.Refused();
  return reading;
}

}  // namespace wordkit

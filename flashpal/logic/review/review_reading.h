// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/review_file.h"
#include "core/review_log.h"
#include "flashpal/logic/review/review_states.h"
#include "seams/file_error.h"
#include "seams/review_logs.h"

namespace wordkit {

// The starting states that the records of an earlier review file stand for: FSRS's conversion
// of an interval and an ease, as of each word's last grade. A word last missed starts in
// relearning from the stability of a first "몰랐다".
std::vector<ReviewEvent> StartsOfEarlierFile(const ReviewFile& file);

struct ReviewReading {
  ReviewStates states;
  std::vector<RefusedLines> refused;  // the logs' refused lines
  std::size_t earlierRefused = 0;     // records of the earlier review file that were refused
  bool earlierDamaged = false;        // an earlier review file that was none
  std::optional<FileError> conversionFailed;

  bool AnythingRefused() const { return !refused.empty() || earlierRefused > 0 || earlierDamaged; }
};

// Every log of the book, replayed. A review file of earlier versions is brought in too: when
// `convert`, its records are appended to this device's log once and the file is set aside;
// otherwise (a reader that writes nothing, or when the append failed) they are read as if they
// were this device's.
ReviewReading ReadReviews(ReviewLogs& logs, ReplayOptions options, bool convert);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_identity.h"

namespace wordkit {

class ReviewLogSyncer;

// Where the review logs of one word book live (see core/review_log.h for what they hold).
struct ReviewLogPlaces {
  std::string book;        // the book's absolute path, links resolved
  std::string besideBook;  // "NAME.review" beside "NAME.note": travels with the book
  // "$XDG_STATE_HOME/Wordkit/<hash>.review", named after the book's path: where this machine
  // writes when the book's folder takes no new file. Earlier versions kept a review file (not a
  // folder) by that name, which is converted once and set aside.
  std::string fallback;
};

// The kit's state folder of this user: $XDG_STATE_HOME/Wordkit, or ~/.local/state/Wordkit when
// that is unset or not an absolute path (the home from the password database when HOME is
// unset). Not made here.
std::string ReviewStateFolder();

// The places of the book at `bookPath` (relative to the current folder).
ReviewLogPlaces PlacesOfBook(const std::string& bookPath, const std::string& stateFolder);

// This user's device id, made once (16 random hex digits) and kept in `stateFolder`/device:
// two programs making it at once agree on one. Nothing, with the system's error, when it can
// be neither read nor made.
std::optional<std::string> DeviceId(const std::string& stateFolder, int& error);

// Whether a name is a device id as DeviceId makes them (and log file names carry).
bool IsDeviceId(std::string_view name);

struct ReviewLogText {
  std::string device;  // the log's name without ".log"
  std::string bytes;
};

// Every "DEVICE.log" of the folder, as its bytes stand now; none when there is no folder.
// Files that are not regular, or too large for the machine's memory, are left out.
std::vector<ReviewLogText> ReadReviewLogs(const std::string& folder);

// Appends `lines` (whole lines, each ended by LF) to `folder`/`device`.log in one write,
// making the folder and the file when they are missing: every reader sees them when it
// returns. Without a `syncer` it returns once the bytes are on the disk (fdatasync); with one,
// the syncer brings them there soon after. A last line that a crash cut short is cut off
// first (once the syncer's earlier lines are on the disk), so the new lines start a line of
// their own. Programs of this user appending at once each keep their lines whole (O_APPEND
// under an flock). 0 when written, otherwise the system's error.
int AppendReviewLines(const std::string& folder, const std::string& device, std::string_view lines,
                      ReviewLogSyncer* syncer = nullptr);

// What the logs of the folders look like now (names, sizes, times): when it differs from an
// earlier look, a log changed.
std::vector<std::pair<std::string, FileIdentity>> LookAtReviewLogs(
    const std::vector<std::string>& folders);

// Renames the file at `path` to `path` + `suffix` (".2" and so on after it when that is
// taken), never replacing a file. 0 when done, otherwise the system's error.
int SetFileAside(const std::string& path, const std::string& suffix);

}  // namespace wordkit

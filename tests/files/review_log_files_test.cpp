// SPDX-License-Identifier: GPL-3.0-or-later
// The review logs on the disk: where they lie, the device id, appends from several programs at
// once, appends cut short by a kill, and the syncs that bring appends to the disk after them.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/review_file.h"
#include "core/review_log.h"
#include "core/utf.h"
#include "files/review_log_files.h"
#include "files/review_log_syncer.h"
#include "seams/folder_review_logs.h"

namespace wordkit {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Narrow(const std::u16string& ascii) {
  return std::string(ascii.begin(), ascii.end());
}

class ReviewLogFilesTest : public ::testing::Test {
 protected:
  ReviewLogFilesTest() {
    std::string pattern = (fs::temp_directory_path() / "wordkit-review-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    state_ = (folder_ / "state" / "Wordkit").string();
  }
  ~ReviewLogFilesTest() override { fs::remove_all(folder_); }

  std::string Line(int n) const { return std::to_string(1704067200000 + n) + "\tgood\tw\n"; }

  fs::path folder_;
  std::string state_;
};

TEST_F(ReviewLogFilesTest, TheLogsLieBesideTheBookItsLinksResolved) {
  fs::create_directories(folder_ / "books");
  std::ofstream(folder_ / "books" / "N3 단어.note") << "x";
  fs::create_symlink(folder_ / "books" / "N3 단어.note", folder_ / "link.note");
  std::ofstream(folder_ / "books" / "plain") << "x";
  const std::string real = fs::canonical(folder_ / "books" / "N3 단어.note").string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(folder_ / "books" / "N3 단어.note").string(), "N3 단어.review"},
      {(folder_ / "link.note").string(), "N3 단어.review"},
      {(folder_ / "books" / "plain").string(), "plain.review"},
      {(folder_ / "books" / "missing.note").string(), "missing.review"},
  };
  for (const auto& [book, name] : cases) {
    const ReviewLogPlaces places = PlacesOfBook(book, state_);
    EXPECT_EQ(places.besideBook, fs::canonical(folder_ / "books").string() + "/" + name) << book;
  }
  // The fallback is the one the earlier review file of the book had: named after the real path.
  const ReviewLogPlaces linked = PlacesOfBook((folder_ / "link.note").string(), state_);
  EXPECT_EQ(linked.book, real);
  EXPECT_EQ(linked.fallback, state_ + "/" + Narrow(ReviewFileName(*FromUtf8(real))));
  const std::string here = fs::current_path().string();
  fs::current_path(folder_ / "books");
  EXPECT_EQ(PlacesOfBook("N3 단어.note", state_).fallback, linked.fallback);
  fs::current_path(here);
}

TEST_F(ReviewLogFilesTest, ADeviceIdIsMadeOnceAndAgreedOnByProgramsMakingItAtOnce) {
  std::vector<pid_t> children;
  int pipes[2];
  ASSERT_EQ(pipe(pipes), 0);
  for (int child = 0; child < 8; ++child) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int error = 0;
      const std::string id = DeviceId(state_, error).value_or("none") + "\n";
      const ssize_t written = write(pipes[1], id.data(), id.size());
      _exit(written == static_cast<ssize_t>(id.size()) ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(pipes[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
  }
  std::set<std::string> ids;
  std::string id;
  FILE* answers = fdopen(pipes[0], "r");
  char line[64];
  while (fgets(line, sizeof line, answers) != nullptr) {
    ids.insert(line);
  }
  fclose(answers);
  ASSERT_EQ(ids.size(), 1u);
  id = *ids.begin();
  id.pop_back();
  EXPECT_TRUE(IsDeviceId(id)) << id;
  int error = 0;
  EXPECT_EQ(DeviceId(state_, error), id);
  EXPECT_EQ(Read(fs::path(state_) / "device"), id + "\n");
  // A damaged id is made anew.
  std::ofstream(fs::path(state_) / "device") << "../../etc";
  const std::optional<std::string> again = DeviceId(state_, error);
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(IsDeviceId(*again));
  EXPECT_NE(*again, id);
}

TEST_F(ReviewLogFilesTest, ProgramsAppendingAtOnceKeepEveryLineWhole) {
  const std::string logs = (folder_ / "book.review").string();
  constexpr int kWriters = 6;
  constexpr int kLines = 300;
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int line = 0; line < kLines; ++line) {
        if (AppendReviewLines(logs, "00000000000000aa", Line(writer * kLines + line)) != 0) {
          _exit(1);
        }
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string bytes = Read(fs::path(logs) / "00000000000000aa.log");
  ReviewLogReader reader(bytes);
  ReviewLogLine line;
  std::set<std::int64_t> times;
  while (reader.Next(line)) {
    times.insert(line.atMs);
  }
  EXPECT_EQ(reader.Refused(), 0u);
  EXPECT_FALSE(reader.TornTail());
  EXPECT_EQ(times.size(), static_cast<std::size_t>(kWriters * kLines));
}

TEST_F(ReviewLogFilesTest, AnAppendCutShortByAKillIsLeftOutAndReplacedByTheNextOne) {
  const std::string logs = (folder_ / "book.review").string();
  const fs::path log = fs::path(logs) / "00000000000000aa.log";
  // A writer killed at some moment of its appends, each of which is synced.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string big;
    for (int line = 0; line < 2000; ++line) {
      big += Line(line);
    }
    for (;;) {
      AppendReviewLines(logs, "00000000000000aa", big);
    }
  }
  while (!fs::exists(log) || fs::file_size(log) < 200000) {
    usleep(1000);  // until the writer is well under way
  }
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Whatever the kill left, and a line cut in half on top of it.
  {
    std::ofstream cut(log, std::ios::binary | std::ios::app);
    cut << "17040672";
  }
  std::string before = Read(log);
  ReviewLogReader reader(before);
  ReviewLogLine line;
  std::size_t events = 0;
  while (reader.Next(line)) {
    ++events;
  }
  EXPECT_TRUE(reader.TornTail());
  EXPECT_EQ(reader.Refused(), 0u);
  ASSERT_EQ(AppendReviewLines(logs, "00000000000000aa", Line(-1)), 0);
  const std::string after = Read(log);
  ReviewLogReader again(after);
  std::size_t eventsAfter = 0;
  std::int64_t last = 0;
  while (again.Next(line)) {
    ++eventsAfter;
    last = line.atMs;
  }
  EXPECT_EQ(again.Refused(), 0u);
  EXPECT_FALSE(again.TornTail());
  EXPECT_EQ(eventsAfter, events + 1);
  EXPECT_EQ(last, 1704067200000 - 1);
}

TEST_F(ReviewLogFilesTest, TheLogsGoToTheStateFolderWhenTheBooksFolderTakesNone) {
  const fs::path book = folder_ / "book.note";
  std::ofstream(book) << "x";
  std::ofstream(folder_ / "book.review") << "a file in the way";
  FolderReviewLogs logs(book.string(), state_);
  ASSERT_FALSE(logs.Device().empty());
  EXPECT_FALSE(logs.Changed());
  ASSERT_FALSE(logs.Append(Line(1)).has_value());
  EXPECT_FALSE(logs.Changed());  // its own append is no change
  EXPECT_EQ(Read(fs::path(logs.Places().fallback) / (logs.Device() + ".log")), Line(1));
  // Both places are read; another device's log brought in beside the book is a change.
  fs::remove(folder_ / "book.review");
  fs::create_directory(folder_ / "book.review");
  std::ofstream(folder_ / "book.review" / "00000000000000bb.log") << Line(2);
  std::ofstream(folder_ / "book.review" / "notes.txt") << "not a log";
  EXPECT_TRUE(logs.Changed());
  const std::vector<ReviewLog> read = logs.ReadAll();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].device, "00000000000000bb");
  EXPECT_EQ(read[1].device, logs.Device());
  EXPECT_FALSE(logs.Changed());
}

TEST_F(ReviewLogFilesTest, TheEarlierReviewFileIsReadOnceAndSetAside) {
  const fs::path book = folder_ / "book.note";
  std::ofstream(book) << "x";
  FolderReviewLogs logs(book.string(), state_);
  fs::create_directories(state_);
  const fs::path earlier = logs.Places().fallback;
  std::ofstream(earlier) << "wordkit-review 1\n";
  std::ofstream(earlier.string() + ".converted") << "an earlier one";
  EXPECT_EQ(logs.ReadEarlierFile(), "wordkit-review 1\n");
  logs.SetEarlierFileAside(false);
  EXPECT_FALSE(logs.ReadEarlierFile().has_value());
  EXPECT_EQ(Read(earlier.string() + ".converted.2"), "wordkit-review 1\n");
  EXPECT_EQ(Read(earlier.string() + ".converted"), "an earlier one");
  // Now the name is free for the folder of this machine's logs.
  fs::remove_all(folder_ / "book.review");
  std::ofstream(folder_ / "book.review") << "in the way";
  EXPECT_FALSE(logs.Append(Line(3)).has_value());
  EXPECT_TRUE(fs::is_directory(earlier));
}

// The syncs of a log, held until the test lets them end: what each found in the log when it
// ended, and with what result.
class HeldSyncs {
 public:
  ReviewLogSyncer::Calls Calls() {
    return {[this](int fd) { return Sync(fd); },
            [this](int) {
              const std::lock_guard lock(mutex_);
              ++folderSyncs_;
              return 0;
            }};
  }
  void WaitUntilBegun(int syncs) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return begun_ >= syncs; });
  }
  // Every sync, begun or to come, ends with `result` (0 or the system's error).
  void Release(int result = 0) {
    {
      const std::lock_guard lock(mutex_);
      released_ = true;
      result_ = result;
    }
    changed_.notify_all();
  }
  std::vector<std::string> Found() {
    const std::lock_guard lock(mutex_);
    return found_;
  }
  int FolderSyncs() {
    const std::lock_guard lock(mutex_);
    return folderSyncs_;
  }

 private:
  int Sync(int fd) {
    std::unique_lock lock(mutex_);
    ++begun_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    std::string bytes(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    if (pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
      bytes = "(unreadable)";
    }
    found_.push_back(std::move(bytes));
    return result_;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int begun_ = 0;
  bool released_ = false;
  int result_ = 0;
  int folderSyncs_ = 0;
  std::vector<std::string> found_;
};

class ReviewLogSyncTest : public ReviewLogFilesTest {
 protected:
  ReviewLogSyncTest() { std::ofstream(book_) << "x"; }

  std::string Log() { return Read(folder_ / "book.review" / (device_ + ".log")); }

  fs::path book_ = folder_ / "book.note";
  HeldSyncs syncs_;
  std::string device_;
};

TEST_F(ReviewLogSyncTest, AnAppendIsReadAtOnceItsSyncComesAfterAndTheEndWaitsForIt) {
  {
    FolderReviewLogs logs(book_.string(), state_, syncs_.Calls());
    device_ = logs.Device();
    // Returns while its sync cannot end, and every reader sees the line.
    ASSERT_FALSE(logs.Append(Line(1)).has_value());
    EXPECT_EQ(FolderReviewLogs(book_.string(), state_).ReadAll().at(0).bytes, Line(1));
    syncs_.WaitUntilBegun(1);
    // Appends that wait together get one sync.
    ASSERT_FALSE(logs.Append(Line(2)).has_value());
    ASSERT_FALSE(logs.Append(Line(3)).has_value());
    EXPECT_TRUE(syncs_.Found().empty());
    syncs_.Release();
  }
  EXPECT_EQ(syncs_.Found(),
            (std::vector<std::string>{Line(1) + Line(2) + Line(3), Line(1) + Line(2) + Line(3)}));
  EXPECT_EQ(syncs_.FolderSyncs(), 1);  // the new log's name, once
  EXPECT_EQ(Log(), Line(1) + Line(2) + Line(3));
}

TEST_F(ReviewLogSyncTest, WaitingForTheDiskWaitsForTheLastAppendsSync) {
  FolderReviewLogs logs(book_.string(), state_, syncs_.Calls());
  ASSERT_FALSE(logs.Append(Line(1)).has_value());
  syncs_.WaitUntilBegun(1);
  ASSERT_FALSE(logs.Append(Line(2)).has_value());  // handed over while the first one runs
  std::thread release([this] { syncs_.Release(); });
  EXPECT_FALSE(logs.WaitUntilOnDisk().has_value());
  EXPECT_EQ(syncs_.Found().size(), 2u);
  release.join();
}

TEST_F(ReviewLogSyncTest, ATornLineIsCutOnceTheLinesBeforeItAreOnTheDisk) {
  FolderReviewLogs logs(book_.string(), state_, syncs_.Calls());
  device_ = logs.Device();
  ASSERT_FALSE(logs.Append(Line(1)).has_value());
  syncs_.WaitUntilBegun(1);
  std::ofstream(folder_ / "book.review" / (device_ + ".log"), std::ios::app) << "17040672";
  std::thread release([this] { syncs_.Release(); });
  ASSERT_FALSE(logs.Append(Line(2)).has_value());
  release.join();
  ASSERT_FALSE(logs.WaitUntilOnDisk().has_value());
  // The first sync ended before the cut: the torn line was still there.
  EXPECT_EQ(syncs_.Found(), (std::vector<std::string>{Line(1) + "17040672", Line(1) + Line(2)}));
  EXPECT_EQ(Log(), Line(1) + Line(2));
}

TEST_F(ReviewLogSyncTest, AFailedSyncIsToldOnceWithItsLog) {
  FolderReviewLogs logs(book_.string(), state_, syncs_.Calls());
  device_ = logs.Device();
  ASSERT_FALSE(logs.Append(Line(1)).has_value());
  syncs_.Release(EIO);
  const std::optional<FileError> failed = logs.WaitUntilOnDisk();
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->systemError, EIO);
  EXPECT_EQ(failed->path,
            *FromUtf8((fs::canonical(folder_) / "book.review" / (device_ + ".log")).string()));
  EXPECT_FALSE(logs.TakeSyncFailure().has_value());
  EXPECT_EQ(syncs_.FolderSyncs(), 0);  // a name is synced only after its file's lines
  EXPECT_EQ(Log(), Line(1));           // the line stays, for every reader
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
// The review logs on the disk: where they lie, the device id, appends from several programs at
// once and appends cut short by a kill.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/review_file.h"
#include "core/review_log.h"
#include "core/utf.h"
#include "files/review_log_files.h"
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

}  // namespace
}  // namespace wordkit

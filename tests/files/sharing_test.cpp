// SPDX-License-Identifier: GPL-3.0-or-later
// The writers' lock and the identity of a note file as last read or written.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "files/file_identity.h"
#include "files/write_lock.h"

namespace wordkit {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SharingTest : public ::testing::Test {
 protected:
  SharingTest() {
    std::string pattern = (fs::temp_directory_path() / "wordkit-sharing-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  ~SharingTest() override { fs::remove_all(folder_); }

  std::string Put(const std::string& name, const std::string& bytes) const {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // As every save ends: a new file renamed over the old one.
  void Replace(const std::string& path, const std::string& bytes) const {
    Put("new.tmp", bytes);
    fs::rename(folder_ / "new.tmp", path);
  }
  static bool Busy(const std::string& path) {
    auto taken = LockForWriting(path, 20ms);
    const auto* failure = std::get_if<WriteLockFailure>(&taken);
    return failure != nullptr && failure->busy;
  }

  fs::path folder_;
};

TEST_F(SharingTest, OneWriterAtATimeThroughLinksAndAcrossTheRenameOfASave) {
  const std::string book = Put("book.note", "one");
  fs::create_directory(folder_ / "elsewhere");
  fs::create_symlink(book, folder_ / "elsewhere" / "link.note");
  const std::string link = (folder_ / "elsewhere" / "link.note").string();
  std::optional<std::variant<WriteLock, WriteLockFailure>> waited;
  {
    auto first = LockForWriting(book);
    ASSERT_TRUE(std::holds_alternative<WriteLock>(first));
    EXPECT_TRUE(std::get<WriteLock>(first).HoldsFile());
    EXPECT_TRUE(Busy(book));
    EXPECT_TRUE(Busy(link));
    // A second writer waits; the first saves (a new file renamed over the book) and lets go.
    std::thread second([&] { waited.emplace(LockForWriting(link)); });
    Replace(book, "two");
    first = WriteLockFailure{};  // lets go
    second.join();
  }
  ASSERT_TRUE(std::holds_alternative<WriteLock>(*waited));
  EXPECT_TRUE(Busy(book));  // the second writer holds the file the path names now
  waited.reset();
  EXPECT_FALSE(Busy(book));
}

TEST_F(SharingTest, WhatCannotBeWrittenOrIsYetToBeMadeGetsALockOfNothing) {
  const std::string readOnly = Put("read-only.note", "one");
  fs::permissions(readOnly, fs::perms::owner_read);
  fs::create_directory(folder_ / "folder.note");
  ASSERT_EQ(mkfifo((folder_ / "fifo.note").c_str(), 0600), 0);
  for (const fs::path& name :
       {folder_ / "yet-to-be-made.note", folder_ / "folder.note", folder_ / "fifo.note"}) {
    auto taken = LockForWriting(name.string(), 20ms);
    ASSERT_TRUE(std::holds_alternative<WriteLock>(taken)) << name;
    EXPECT_FALSE(std::get<WriteLock>(taken).HoldsFile()) << name;
  }
  auto taken = LockForWriting(readOnly, 20ms);
  ASSERT_TRUE(std::holds_alternative<WriteLock>(taken));
  EXPECT_EQ(std::get<WriteLock>(taken).HoldsFile(), geteuid() == 0);  // root may write it
  const std::pair<std::string, int> failures[] = {
      {Put("file", "x") + "/book.note", ENOTDIR},
      {(folder_ / "gone" / "book.note").string(), ENOENT},
  };
  for (const auto& [name, error] : failures) {
    auto through = LockForWriting(name, 20ms);
    ASSERT_TRUE(std::holds_alternative<WriteLockFailure>(through)) << name;
    EXPECT_FALSE(std::get<WriteLockFailure>(through).busy);
    EXPECT_EQ(std::get<WriteLockFailure>(through).error, error) << name;
  }
}

// What another user does, in a child process that runs as nobody.
int AsNobody(const std::function<bool()>& deed) {
  const pid_t child = fork();
  if (child == 0) {
    const bool done = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
    _exit(done && deed() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A reader can no longer block saves with a lock on the folder; a read lock on the book itself,
// which fcntl grants any reader, is told for what it is.
TEST_F(SharingTest, OnlyAWriterOfTheBookCanHoldItsLock) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, to act as another user";
  }
  // Someone who may read the folder and the book, but write neither.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const std::string book = Put("book.note", "one");
  fs::permissions(book, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  int ready[2];
  int release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t reader = fork();
  if (reader == 0) {
    bool held = setgid(65534) == 0 && setuid(65534) == 0;
    const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    held = held && folder >= 0 && flock(folder, LOCK_EX) == 0;  // what blocked every save
    auto taken = TryLockForWriting(book);
    held =
        held && std::holds_alternative<WriteLock>(taken) && !std::get<WriteLock>(taken).HoldsFile();
    char told = held ? 'y' : 'n';
    (void)!write(ready[1], &told, 1);
    (void)!read(release[0], &told, 1);
    // A read lock, which fcntl lets a reader take, is told as such.
    const int readOnly = open(book.c_str(), O_RDONLY);
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    told = readOnly >= 0 && fcntl(readOnly, F_OFD_SETLK, &shared) == 0 ? 'y' : 'n';
    (void)!write(ready[1], &told, 1);
    (void)!read(release[0], &told, 1);
    _exit(0);
  }
  char told = 0;
  ASSERT_EQ(read(ready[0], &told, 1), 1);
  EXPECT_EQ(told, 'y');
  {
    auto taken = LockForWriting(book, 20ms);
    EXPECT_TRUE(std::holds_alternative<WriteLock>(taken) && std::get<WriteLock>(taken).HoldsFile());
  }
  (void)!write(release[1], &told, 1);
  ASSERT_EQ(read(ready[0], &told, 1), 1);
  EXPECT_EQ(told, 'y');
  auto blocked = LockForWriting(book, 20ms);
  ASSERT_TRUE(std::holds_alternative<WriteLockFailure>(blocked));
  EXPECT_TRUE(std::get<WriteLockFailure>(blocked).busy);
  EXPECT_TRUE(std::get<WriteLockFailure>(blocked).byReader);
  (void)!write(release[1], &told, 1);
  waitpid(reader, nullptr, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) {
    close(fd);
  }
}

TEST_F(SharingTest, AWriterCanHoldTheLockInAFolderItMayNotRead) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, to act as another user";
  }
  const std::string book = Put("book.note", "one");
  ASSERT_EQ(chown(book.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
  fs::permissions(folder_, fs::perms::owner_write | fs::perms::owner_exec);  // 0300
  EXPECT_EQ(AsNobody([&] {
              auto taken = TryLockForWriting(book);
              return std::holds_alternative<WriteLock>(taken) &&
                     std::get<WriteLock>(taken).HoldsFile();
            }),
            0);
  fs::permissions(folder_, fs::perms::owner_all);
}

TEST_F(SharingTest, TheStampTellsEveryChangeOfTheFile) {
  const std::string book = Put("book.note", "abcdef");
  FileStamp read{IdentityOfPath(book), ContentHash("abcdef"), SystemClockNs()};
  EXPECT_EQ(CompareWithDisk(book, read), FileState::Same);

  Replace(book, "abcdef");  // the same bytes in another file: read again, to be sure
  EXPECT_EQ(CompareWithDisk(book, read), FileState::Changed);

  Put("book.note", "abcdefg");  // in place, longer
  FileStamp grown{IdentityOfPath(book), ContentHash("abcdefg"), SystemClockNs()};
  EXPECT_EQ(CompareWithDisk(book, grown), FileState::Same);
  fs::remove(book);
  EXPECT_EQ(CompareWithDisk(book, grown), FileState::Gone);
}

// A file written again in place within one step of the clock keeps its size and times: only
// its bytes tell, and they are read only then.
TEST_F(SharingTest, TheBytesAreComparedOnlyWhereTheTimesCannotTell) {
  const std::string book = Put("book.note", "abcdef");
  const FileIdentity identity = IdentityOfPath(book);
  struct Case {
    const char* name;
    std::int64_t takenAfterChangeNs;
    std::string stampedBytes;
    FileState state;
  };
  const Case cases[] = {
      {"taken at once, bytes as stamped", 0, "abcdef", FileState::Same},
      {"taken at once, other bytes", 0, "abcdeX", FileState::Changed},
      {"taken a step later: a change would have moved the times", 3'000'000'000, "abcdeX",
       FileState::Same},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileStamp stamp{identity, ContentHash(c.stampedBytes),
                    identity.modifiedNs + c.takenAfterChangeNs};
    EXPECT_EQ(CompareWithDisk(book, stamp), c.state);
  }
}

// Bytes found as stamped once the clock has moved on: from then on the times alone tell.
TEST_F(SharingTest, BytesFoundTheSameLetTheTimesTellFromThenOn) {
  const std::string book = Put("book.note", "abcdef");
  FileStamp stamp{IdentityOfPath(book), ContentHash("abcdef"), SystemClockNs()};
  // Until the clock is past the file's time, a stamp taken now could not tell by the times.
  const auto canTellNow = [&] {
    FileStamp now = stamp;
    now.takenNs = SystemClockNs();
    return now.IdentityCanTell();
  };
  for (int waits = 0; waits < 10000 && !canTellNow(); ++waits) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(CompareWithDisk(book, stamp), FileState::Same);  // by the bytes
  stamp.content = ContentHash("other");  // no longer read: a wrong hash goes unseen
  EXPECT_EQ(CompareWithDisk(book, stamp), FileState::Same);
}

TEST(ContentHash, DependsOnTheBytesNotOnHowTheyAreCut) {
  const std::string bytes(1000, 'x');
  const std::string_view view(bytes);
  const std::string_view cut[] = {view.substr(0, 3), view.substr(3, 64), view.substr(67)};
  EXPECT_EQ(ContentHash(cut), ContentHash(view));
  std::string changed = bytes;
  for (std::size_t at : {std::size_t{0}, std::size_t{500}, std::size_t{999}}) {
    changed[at] = 'y';
    EXPECT_NE(ContentHash(changed), ContentHash(bytes)) << at;
    changed[at] = 'x';
  }
  EXPECT_NE(ContentHash(bytes + "x"), ContentHash(bytes));
  EXPECT_NE(ContentHash(std::string_view()), ContentHash(bytes.substr(0, 1)));
}

}  // namespace
}  // namespace wordkit

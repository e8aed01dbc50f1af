// SPDX-License-Identifier: GPL-3.0-or-later
// The writers' lock and the identity of a note file as last read or written.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

TEST_F(SharingTest, OneWriterAtATimeAcrossTheRenameOfItsSaveAndThroughLinks) {
  const std::string book = Put("book.note", "one");
  fs::create_directory(folder_ / "elsewhere");
  fs::create_symlink(book, folder_ / "elsewhere" / "link.note");
  const std::string link = (folder_ / "elsewhere" / "link.note").string();
  {
    auto first = LockForWriting(book);
    ASSERT_TRUE(std::holds_alternative<WriteLock>(first));
    EXPECT_TRUE(Busy(book));
    Replace(book, "two");
    EXPECT_TRUE(Busy(book));  // the renamed file is held as well
    EXPECT_TRUE(Busy(link));
    EXPECT_TRUE(Busy((folder_ / "yet-to-be-made.note").string()));
  }
  EXPECT_FALSE(Busy(book));
  EXPECT_TRUE(std::holds_alternative<WriteLock>(LockForWriting(link)));
}

TEST_F(SharingTest, AMissingFolderIsNoLockAndSaysWhy) {
  auto taken = LockForWriting((folder_ / "gone" / "book.note").string(), 20ms);
  ASSERT_TRUE(std::holds_alternative<WriteLockFailure>(taken));
  EXPECT_FALSE(std::get<WriteLockFailure>(taken).busy);
  EXPECT_EQ(std::get<WriteLockFailure>(taken).error, ENOENT);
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
  std::this_thread::sleep_for(100ms);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The merge base a machine keeps of a book, the conflict copies beside a book, and the trash.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/note_codec.h"
#include "files/conflict_copies.h"
#include "files/file_identity.h"
#include "files/merge_base.h"
#include "files/trash.h"

namespace wordkit {
namespace {

namespace fs = std::filesystem;

std::string NoteOf(const std::vector<WordEntry>& entries) {
  WordBook book;
  for (const WordEntry& entry : entries) {
    book.InsertIfAbsent(entry);
  }
  return EncodeNoteFile(book);
}

const std::string kMonday = NoteOf({{u"猫", u"ねこ", u"고양이", 1}});
const std::string kTuesday = NoteOf({{u"猫", u"ねこ", u"고양이", 2}});
const std::string kWednesday = NoteOf({{u"猫", u"ねこ", u"고양이", 3}});
const std::string kThursday = NoteOf({{u"猫", u"ねこ", u"고양이", 4}});
// A copy that brings a word the others lack.
const std::string kCopy = NoteOf({{u"犬", u"いぬ", u"개", 1}});

class FolderTest : public ::testing::Test {
 protected:
  FolderTest() {
    std::string pattern = (fs::temp_directory_path() / "wordkit-merge-base-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    fs::create_directory(folder_ / "books");
    state_ = (folder_ / "state").string();
  }
  ~FolderTest() override { fs::remove_all(folder_); }

  std::string Put(const std::string& name, const std::string& bytes) const {
    const fs::path path = folder_ / "books" / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string BaseOf(const MergeBasePlace& place) const {
    const std::optional<NoteFileBytes> base = ReadMergeBase(place);
    return base ? std::string(base->Bytes()) : std::string("(none)");
  }

  // What trash-cli's trash-list lists of the files trashed from this test's folders.
  std::string TrashListed() const {
    if (std::system("command -v trash-list >/dev/null") != 0) {
      ADD_FAILURE() << "trash-list (trash-cli) is not installed";
      return {};
    }
    std::FILE* listing = popen("trash-list 2>/dev/null | sort -u", "r");
    if (listing == nullptr) {
      return {};
    }
    std::string all;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), listing)) > 0;) {
      all.append(buffer.data(), got);
    }
    pclose(listing);
    std::string ours;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) {
      if (line.find(folder_.filename().string()) != std::string::npos) {
        ours += line + "\n";
      }
    }
    return ours;
  }

  fs::path folder_;
  std::string state_;
};

// A moment in local time, as trash-list shows it.
std::string Stamp(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

using ConflictCopiesTest = FolderTest;

TEST_F(ConflictCopiesTest, OnlyReadableNoteFilesNamedAsCopiesOfThisBook) {
  const std::string book = Put("notebook.note", kMonday);
  const std::string syncthing = Put("notebook.sync-conflict-20270102-093012-ABC2345.note", kCopy);
  const std::string nextcloud = Put("notebook (conflicted copy 2027-01-02 093012).note", kCopy);
  const std::string dropbox = Put("notebook (이름's conflicted copy 2027-01-02).note", kCopy);
  Put("other.sync-conflict-20270102-093012-ABC2345.note", kCopy);
  Put("notebook.sync-conflict-20270102-093013-ABC2345.note", "word;reading;meaning;1\r\n");
  Put("notebook.sync-conflict-20270102-093014-ABC2345.note", "");
  fs::create_directory(folder_ / "books" / "notebook.sync-conflict-20270102-093015-ABC2345.note");
  fs::create_symlink(syncthing,
                     folder_ / "books" / "notebook.sync-conflict-20270102-093016-ABC2345.note");
  const std::string unreadable = Put("notebook.sync-conflict-20270102-093017-ABC2345.note", kCopy);
  chmod(unreadable.c_str(), 0);
  std::vector<std::string> found;
  for (const ConflictCopyFile& copy : FindConflictCopies(book)) {
    found.push_back(copy.path);
    EXPECT_EQ(copy.identity, IdentityOfPath(copy.path));
  }
  std::vector<std::string> expected = {dropbox, nextcloud, syncthing};
  if (geteuid() == 0) {
    expected.push_back(unreadable);  // root reads it all the same
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);

  // A book opened through a link has its copies beside the file the link names.
  fs::create_directory(folder_ / "elsewhere");
  fs::create_symlink(book, folder_ / "elsewhere" / "link.note");
  EXPECT_EQ(FindConflictCopies((folder_ / "elsewhere" / "link.note").string()).size(),
            expected.size());
  EXPECT_TRUE(FindConflictCopies((folder_ / "nowhere" / "notebook.note").string()).empty());
}

using MergeBaseTest = FolderTest;

// The base is what came from elsewhere, never this machine's own saves, and stays while a
// conflict copy waits.
TEST_F(MergeBaseTest, KeptFromWhatCameFromElsewhere) {
  const std::string book = Put("notebook.note", kMonday);
  const MergeBasePlace place = PlaceOfMergeBase(book, state_);
  EXPECT_EQ(BaseOf(place), "(none)");

  KeepSeenBook(place, kMonday);
  EXPECT_EQ(BaseOf(place), kMonday) << "read when no base was known";

  const std::string_view tuesday[] = {kTuesday};
  KeepWrittenBook(place, tuesday);
  KeepSeenBook(place, kTuesday);
  EXPECT_EQ(BaseOf(place), kMonday) << "this machine's own save, read by another of its programs";

  KeepSeenBook(place, kWednesday);
  EXPECT_EQ(BaseOf(place), kWednesday) << "another machine's save";

  const std::string copy = Put("notebook.sync-conflict-20270102-093012-ABC2345.note", kCopy);
  KeepSeenBook(place, kThursday);
  EXPECT_EQ(BaseOf(place), kWednesday) << "a copy waits to be merged over the base";
  ASSERT_EQ(CopiesToMerge(place, WordBook()).size(), 1u);
  EXPECT_EQ(CopiesToMerge(place, WordBook())[0].path, copy);

  // A merge makes its book the base, and the copy merged is not offered again.
  const std::string merged = NoteOf({{u"犬", u"いぬ", u"개", 1}, {u"猫", u"ねこ", u"고양이", 4}});
  const std::string_view mergedParts[] = {merged};
  const std::uint64_t copies[] = {ContentHash(kCopy)};
  EXPECT_TRUE(KeepMergedBook(place, mergedParts, copies));
  EXPECT_EQ(BaseOf(place), merged);
  EXPECT_TRUE(CopiesToMerge(place, WordBook()).empty());
  KeepSeenBook(place, kThursday);
  EXPECT_EQ(BaseOf(place), kThursday) << "the copy left is merged already";
}

TEST_F(MergeBaseTest, ACopyTheBookHoldsAlreadyNeitherWaitsNorKeepsTheBase) {
  const std::string book = Put("notebook.note", kMonday);
  const MergeBasePlace place = PlaceOfMergeBase(book, state_);
  Put("notebook (conflicted copy 2027-01-02 093012).note", kMonday);
  WordBook tuesday;
  DecodeNoteFile(kTuesday, tuesday);
  EXPECT_TRUE(CopiesToMerge(place, tuesday).empty());
  KeepSeenBook(place, kTuesday);
  EXPECT_EQ(BaseOf(place), kTuesday);
}

TEST_F(MergeBaseTest, KeyedByTheResolvedPathAndNeverFromWhatIsNoNoteFile) {
  const std::string book = Put("notebook.note", kMonday);
  fs::create_symlink(book, folder_ / "link.note");
  const MergeBasePlace place = PlaceOfMergeBase(book, state_);
  EXPECT_EQ(PlaceOfMergeBase((folder_ / "link.note").string(), state_).bytes, place.bytes);
  EXPECT_NE(PlaceOfMergeBase(Put("other.note", kMonday), state_).bytes, place.bytes);
  EXPECT_EQ(place.bytes.substr(0, state_.size() + 1), state_ + "/");

  KeepSeenBook(place, "word;reading;meaning;1\r\n");
  KeepSeenBook(place, "");
  KeepSeenBook(place, kMonday.substr(0, kMonday.size() - 2));  // a copy caught halfway
  EXPECT_EQ(BaseOf(place), "(none)");
  // Damaged bookkeeping costs only what it knew.
  KeepSeenBook(place, kMonday);
  std::ofstream(place.info, std::ios::binary) << "junk\nbase\tzz\n";
  KeepSeenBook(place, kTuesday);
  EXPECT_EQ(BaseOf(place), kTuesday);
  EXPECT_EQ(Read(place.info).substr(0, 21), "wordkit-merge-base 1\n");
}

// What the trash holds is what the desktop's tools list and can put back.
using TrashTest = FolderTest;

TEST_F(TrashTest, MovesTheFileIntoTheHomeTrashWithItsInfo) {
  const fs::path data = folder_ / "data";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string first = Put("notebook (이름's conflicted copy 2027-01-02).note", kCopy);
  ASSERT_EQ(MoveToTrash(first, 1798850000), 0);
  EXPECT_FALSE(fs::exists(first));
  const fs::path trashed =
      data / "Trash" / "files" / "notebook (이름's conflicted copy 2027-01-02).note";
  EXPECT_EQ(Read(trashed.string()), kCopy);
  const std::string info =
      Read((data / "Trash" / "info" / "notebook (이름's conflicted copy 2027-01-02).note.trashinfo")
               .string());
  const std::string escaped = (folder_ / "books").string() +
                              "/notebook%20%28%EC%9D%B4%EB%A6%84%27s%20conflicted%20copy%20"
                              "2027-01-02%29.note";
  EXPECT_EQ(info.substr(0, info.find("DeletionDate=")), "[Trash Info]\nPath=" + escaped + "\n");

  // A second file of the name takes another name in the trash.
  const std::string second = Put("notebook (이름's conflicted copy 2027-01-02).note", kMonday);
  ASSERT_EQ(MoveToTrash(second, 1798850100), 0);
  EXPECT_EQ(Read((data / "Trash" / "files" / "notebook (이름's conflicted copy 2027-01-02).2.note")
                     .string()),
            kMonday);
  EXPECT_NE(MoveToTrash(second), 0) << "nothing left to move";

  EXPECT_EQ(TrashListed(),
            Stamp(1798850000) + " " + first + "\n" + Stamp(1798850100) + " " + first + "\n")
      << "trash-list from trash-cli";
  unsetenv("XDG_DATA_HOME");
}

// A file on another file system than the home goes to the trash at the top of its own.
TEST_F(TrashTest, AFileOnAnotherFileSystemGoesToTheTrashAtItsTop) {
  const fs::path data = folder_ / "data";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  struct stat shm {};
  struct stat home {};
  if (stat("/dev/shm", &shm) != 0 || stat(folder_.c_str(), &home) != 0 ||
      shm.st_dev == home.st_dev || access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no other file system to write on";
  }
  const fs::path top = "/dev/shm/.Trash-" + std::to_string(getuid());
  const bool made = !fs::exists(top);
  const std::string name = "wordkit-" + folder_.filename().string() + ".note";
  const fs::path file = "/dev/shm/" + name;
  std::ofstream(file, std::ios::binary) << kCopy;
  ASSERT_EQ(MoveToTrash(file.string()), 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Read((top / "files" / name).string()), kCopy);
  const std::string info = Read((top / "info" / (name + ".trashinfo")).string());
  EXPECT_EQ(info.substr(0, info.find("DeletionDate=")), "[Trash Info]\nPath=" + name + "\n");
  EXPECT_NE(TrashListed().find(file.string()), std::string::npos) << "trash-list from trash-cli";
  fs::remove(top / "files" / name);
  fs::remove(top / "info" / (name + ".trashinfo"));
  if (made) {
    fs::remove_all(top);
  }
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace wordkit

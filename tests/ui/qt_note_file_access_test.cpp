// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_note_file_access.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>

#include "core/shown_text.h"
#include "files/regular_file.h"
#include "tests/support/qt_test_support.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

class NoteFileAccessTest : public ::testing::Test {
 protected:
  std::u16string Path(const QString& name) const { return ToU16(dir_.filePath(name)); }

  void Put(const QString& name, const std::string& bytes) const {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  std::string Get(const QString& name) const {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }

  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  QTemporaryDir dir_;
  QtNoteFileAccess files_;
};

TEST_F(NoteFileAccessTest, ReadsAndWritesEveryByte) {
  const std::string bytes(
      "\xFF\xFE"
      "a\0;\0\r\0\n\0\xFF",
      11);
  ASSERT_EQ(files_.WriteAll(Path("book.note"), bytes), std::nullopt);
  EXPECT_EQ(Get("book.note"), bytes);
  EXPECT_EQ(files_.ReadAll(Path("book.note")).bytes, bytes);

  Put("empty.note", "");
  EXPECT_EQ(files_.ReadAll(Path("empty.note")).bytes, std::string());

  // Given in parts, empty ones among them, the file holds the parts one after the other.
  const std::string_view parts[] = {
      std::string_view(bytes).substr(0, 3), {}, std::string_view(bytes).substr(3)};
  ASSERT_EQ(files_.WriteParts(Path("parts.note"), parts), std::nullopt);
  EXPECT_EQ(Get("parts.note"), bytes);
}

// A file that tells no size (the kernel's own files say 0) is still read whole.
TEST_F(NoteFileAccessTest, AFileLargerThanItsToldSizeIsReadWhole) {
  for (const char* name : {"/proc/self/cmdline", "/proc/self/environ"}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const std::string expected = file.readAll().toStdString();
    file.close();
    ASSERT_FALSE(expected.empty()) << name;
    const FileRead read = files_.ReadAll(ToU16(QString(name)));
    ASSERT_TRUE(read.bytes.has_value()) << name;
    EXPECT_EQ(*read.bytes, expected) << name;
  }
}

TEST_F(NoteFileAccessTest, FailuresNameTheFileTheProblemAndTheReasonInKorean) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  const QString tooLong = QString(300, u'x') + ".note";  // file systems take 255 bytes a name
  struct Case {
    const char* what;
    bool writing;
    QString name;
    FileProblem problem;
    std::u16string_view reason;
  };
  const Case cases[] = {
      {"read a missing file", false, "missing.note", FileProblem::NotFound,
       u"그런 파일이나 폴더가 없습니다"},
      {"read a folder", false, "folder", FileProblem::IsFolder, u"폴더입니다"},
      {"read a name too long", false, tooLong, FileProblem::NameTooLong,
       u"파일 이름이 너무 깁니다"},
      {"write into a missing folder", true, "nowhere/book.note", FileProblem::NotFound,
       u"그런 파일이나 폴더가 없습니다"},
      {"write over a folder", true, "folder", FileProblem::IsFolder, u"폴더입니다"},
      {"write a name too long", true, tooLong, FileProblem::NameTooLong,
       u"파일 이름이 너무 깁니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<FileError> error =
        c.writing ? files_.WriteAll(Path(c.name), "\xFF\xFE") : files_.ReadAll(Path(c.name)).error;
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problem, c.problem);
    EXPECT_EQ(error->path, ToU16(QDir::toNativeSeparators(dir_.filePath(c.name))));
    const std::u16string report = DescribeFileError(*error);
    EXPECT_NE(report.find(ShownInMessage(error->path)), std::u16string::npos);
    const auto inBrackets = [](std::u16string_view text) {
      std::u16string bracketed(u"(");
      bracketed.append(text).append(u")");
      return bracketed;
    };
    EXPECT_NE(report.find(inBrackets(c.reason)), std::u16string::npos)
        << ToQString(report).toStdString();
    EXPECT_EQ(report.find(inBrackets(error->detail)), std::u16string::npos);  // not in English
  }
  EXPECT_FALSE(QFile::exists(dir_.filePath(tooLong.left(200))));
}

// A small file system of its own, mounted for the test; root only.
class MountedDisk {
 public:
  MountedDisk(const QString& where, const char* options) : where_(QFile::encodeName(where)) {
    QDir().mkpath(where);
    mounted_ = mount("wordkit-test", where_.constData(), "tmpfs", 0, options) == 0;
  }
  ~MountedDisk() {
    if (mounted_) {
      umount2(where_.constData(), MNT_DETACH);
    }
  }
  bool Mounted() const { return mounted_; }

 private:
  QByteArray where_;
  bool mounted_ = false;
};

TEST_F(NoteFileAccessTest, AFullOrReadOnlyDiskIsToldAsSuch) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "mounting a small file system needs root";
  }
  const MountedDisk full(dir_.filePath("full"), "size=16k");
  const MountedDisk readOnly(dir_.filePath("ro"), "ro,size=16k");
  if (!full.Mounted() || !readOnly.Mounted()) {
    GTEST_SKIP() << "this machine lets no file system be mounted here";
  }
  struct Case {
    const char* what;
    QString name;
    FileProblem problem;
    std::u16string_view headline, reason;
  };
  const Case cases[] = {
      {"a full disk", "full/book.note", FileProblem::DiskFull,
       u"디스크가 가득 차서 파일을 쓰지 못했습니다.", u"디스크에 남은 공간이 없습니다"},
      {"a read-only disk", "ro/book.note", FileProblem::ReadOnlyDisk,
       u"읽기 전용 디스크에 있어서 파일을 쓸 수 없습니다.", u"읽기 전용 파일 시스템입니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<FileError> error =
        files_.WriteAll(Path(c.name), std::string(256 * 1024, 'x'));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problem, c.problem);
    const std::u16string report = DescribeFileError(*error);
    EXPECT_EQ(report, u"'" + error->path + u"' " + std::u16string(c.headline) + u"\n(" +
                          std::u16string(c.reason) + u")");
    EXPECT_FALSE(QFile::exists(dir_.filePath(c.name)));
  }
}

TEST_F(NoteFileAccessTest, ASaveReplacesTheFileRatherThanWritingIntoIt) {
  const std::string before = test_support::NoteBytes(u"old");
  Put("book.note", before);
  // A reader that holds the old file open still sees it whole after the save.
  QFile reader(dir_.filePath("book.note"));
  ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

  ASSERT_EQ(files_.WriteAll(Path("book.note"), test_support::NoteBytes(u"n")), std::nullopt);
  EXPECT_EQ(reader.readAll().toStdString(), before);
  EXPECT_EQ(Get("book.note"), test_support::NoteBytes(u"n"));
  EXPECT_EQ(Entries(), QStringList{"book.note"});
}

TEST_F(NoteFileAccessTest, ASaveCutShortLeavesThePreviousFileWhole) {
  const std::string before = test_support::NoteBytes(u"a;b;c;1\r\nd;e;f;12\n");
  Put("book.note", before);
  // The system stops every write past 4 KiB, as a full disk would in the middle of a save.
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  rlimit small = original;
  small.rlim_cur = 4096;
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::optional<FileError> error =
      files_.WriteAll(Path("book.note"), std::string(64 * 1024, 'x'));
  setrlimit(RLIMIT_FSIZE, &original);
  std::signal(SIGXFSZ, previousHandler);

  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(error->detail.empty());
  EXPECT_EQ(Get("book.note"), before);
  EXPECT_EQ(Entries(), QStringList{"book.note"});  // no half-written file left behind
}

// The same file system mounted read-only on top of itself once the file is on it.
TEST_F(NoteFileAccessTest, AFileOnADiskMadeReadOnlyIsToldAsSuch) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "mounting a small file system needs root";
  }
  const MountedDisk disk(dir_.filePath("disk"), "size=64k");
  if (!disk.Mounted()) {
    GTEST_SKIP() << "this machine lets no file system be mounted here";
  }
  Put("disk/book.note", "old");
  ASSERT_EQ(mount(nullptr, QFile::encodeName(dir_.filePath("disk")).constData(), nullptr,
                  MS_REMOUNT | MS_RDONLY, nullptr),
            0);
  const std::optional<FileError> error = files_.WriteAll(Path("disk/book.note"), "new");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->problem, FileProblem::ReadOnlyDisk);
  EXPECT_NE(DescribeFileError(*error).find(u"읽기 전용 디스크"), std::u16string::npos);
  EXPECT_EQ(Get("disk/book.note"), "old");
}

// A save goes only to a regular file, or to a name yet to be made: a FIFO, a device node or a
// link to one is refused as what it is, and stays.
TEST_F(NoteFileAccessTest, ASaveReplacesOnlyARegularFile) {
  struct Case {
    const char* name;
    bool device;
    bool link;
  };
  for (const Case c : {Case{"fifo", false, false}, Case{"link to a fifo", false, true},
                       Case{"device", true, false}, Case{"link to a device", true, true}}) {
    if (c.device && geteuid() != 0) {
      std::printf("skipped \"%s\": making a device node needs root\n", c.name);
      continue;
    }
    QTemporaryDir dir;
    const QString node = dir.filePath("node");
    const QByteArray native = QFile::encodeName(node);
    ASSERT_EQ(c.device ? mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3))
                       : mkfifo(native.constData(), 0666),
              0);
    const QString target = c.link ? dir.filePath("book.note") : node;
    if (c.link) {
      ASSERT_TRUE(QFile::link(node, target));
    }
    const std::optional<FileError> error = files_.WriteAll(ToU16(target), "bytes");
    ASSERT_TRUE(error.has_value()) << c.name;
    EXPECT_EQ(error->problem, FileProblem::NotAFile) << c.name;
    struct stat after {};
    ASSERT_EQ(lstat(native.constData(), &after), 0);
    EXPECT_TRUE(c.device ? S_ISCHR(after.st_mode) : S_ISFIFO(after.st_mode)) << c.name;
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              c.link ? 2 : 1)
        << c.name;
  }
}

// A save keeps the owner, group and mode of the file it replaces; one that nobody may write is
// not replaced, by root either.
TEST_F(NoteFileAccessTest, ASaveKeepsTheOwnerAndModeOfTheFile) {
  const bool root = geteuid() == 0;
  for (const mode_t mode : {0640u, 0600u, 0664u, 0444u}) {
    Put("book.note", "old");
    const QByteArray native = QFile::encodeName(dir_.filePath("book.note"));
    ASSERT_EQ(chmod(native.constData(), mode), 0);
    if (root) {
      ASSERT_EQ(chown(native.constData(), 65534, 65534), 0);
    }
    const std::optional<FileError> error = files_.WriteAll(Path("book.note"), "new");
    struct stat after {};
    ASSERT_EQ(stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
    if (root) {
      EXPECT_EQ(after.st_uid, 65534u) << std::oct << mode;
      EXPECT_EQ(after.st_gid, 65534u) << std::oct << mode;
    }
    if (mode == 0444) {
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->problem, FileProblem::ReadOnlyFile);
      EXPECT_NE(DescribeFileError(*error).find(u"읽기 전용"), std::u16string::npos);
      EXPECT_EQ(Get("book.note"), "old");
    } else {
      EXPECT_EQ(error, std::nullopt) << std::oct << mode;
      EXPECT_EQ(Get("book.note"), "new");
    }
    ASSERT_EQ(chmod(native.constData(), 0600), 0);
    ASSERT_TRUE(QFile::remove(dir_.filePath("book.note")));
  }
  if (!root) {
    std::printf("owner and group not checked: giving a file away needs root\n");
  }
}

// A writable book in a folder the user cannot write: the report names the folder, the real
// cause, and the file is left as it was. Root writes any folder, so the save runs as nobody.
TEST_F(NoteFileAccessTest, AFolderThatCannotBeWrittenIsNamedAsTheCause) {
  const QString folder = dir_.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(folder));
  Put("locked/book.note", "old");
  const QByteArray nativeFolder = QFile::encodeName(folder);
  const QByteArray nativeFile = QFile::encodeName(folder + "/book.note");
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(chown(nativeFolder.constData(), 65534, 65534), 0);
    ASSERT_EQ(chown(nativeFile.constData(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(nativeFile.constData(), 0644), 0);
  ASSERT_EQ(chmod(nativeFolder.constData(), 0555), 0);
  const pid_t saver = fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(2);
    }
    const std::optional<FileError> error =
        QtNoteFileAccess().WriteAll(ToU16(folder + "/book.note"), "new");
    const bool named = error && error->problem == FileProblem::FolderNotWritable &&
                       DescribeFileError(*error).find(u"폴더 '" + ToU16(folder) + u"'에 쓸 권한") !=
                           std::u16string::npos;
    _exit(named ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(saver, &status, 0), saver);
  chmod(nativeFolder.constData(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Get("locked/book.note"), "old");
}

// A backup copy killed halfway leaves nothing named like a backup: the system ends the copier
// when the file passes its size limit, as kill -9 would, with half of it written.
TEST_F(NoteFileAccessTest, ABackupCutShortLeavesNoTornCopy) {
  Put("book.note", std::string(256 * 1024, 'x'));
  const pid_t copier = fork();
  ASSERT_GE(copier, 0);
  if (copier == 0) {
    rlimit small{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &small);
    QtNoteFileAccess().CopyToNewFile(Path("book.note"), Path("book.note.bak"));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(copier, &status, 0), copier);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(Entries(), QStringList{"book.note"});
}

struct RefusedInputCase {
  const char* name;
  std::function<void(const QString& path)> make;
  FileProblem problem;
  bool needsRoot = false;
};

class RefusedInput : public NoteFileAccessTest,
                     public ::testing::WithParamInterface<RefusedInputCase> {};

// Only regular files are read: a FIFO without a writer is refused at once instead of holding
// the editor in its open, a device without a read; so is a file beyond the machine's memory.
TEST_P(RefusedInput, IsReportedWithoutReadingIt) {
  if (GetParam().needsRoot && geteuid() != 0) {
    GTEST_SKIP() << "making a device node needs root";
  }
  GetParam().make(dir_.filePath("in.note"));
  const FileRead read = files_.ReadAll(Path("in.note"));
  EXPECT_FALSE(read.bytes.has_value());
  EXPECT_EQ(read.error.problem, GetParam().problem);
  EXPECT_EQ(read.error.path, ToU16(QDir::toNativeSeparators(dir_.filePath("in.note"))));
  const FileCopy copy = files_.CopyToNewFile(Path("in.note"), Path("in.note.bak"));
  EXPECT_EQ(copy.result, FileCopy::Result::Failed);
  EXPECT_EQ(copy.error.problem, GetParam().problem);
  EXPECT_FALSE(QFile::exists(dir_.filePath("in.note.bak")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedInput,
    ::testing::Values(RefusedInputCase{"Fifo",
                                       [](const QString& path) {
                                         ASSERT_EQ(
                                             mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                                       },
                                       FileProblem::NotAFile},
                      RefusedInputCase{"EndlessDevice",
                                       [](const QString& path) {
                                         ASSERT_EQ(mknod(QFile::encodeName(path).constData(),
                                                         S_IFCHR | 0600, makedev(1, 5)),
                                                   0);
                                       },
                                       FileProblem::NotAFile, true},
                      RefusedInputCase{"BeyondTheLargestBook",
                                       [](const QString& path) {
                                         QFile file(path);
                                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                         ASSERT_TRUE(file.resize(kLargestNoteFile + 1));
                                       },
                                       FileProblem::TooLarge},
                      RefusedInputCase{"BeyondTheMachinesMemory",
                                       [](const QString& path) {
                                         QFile file(path);
                                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                         ASSERT_TRUE(
                                             file.resize(static_cast<qint64>(PhysicalMemory())));
                                       },
                                       FileProblem::TooLarge}),
    [](const auto& test) { return std::string(test.param.name); });

// A backup is read by no more people than the original: it keeps the original's owner, group
// and mode (also through a link to another user's file, copied by root), or is made 0600 when
// its maker cannot give it the original's owner.
TEST_F(NoteFileAccessTest, ABackupKeepsTheOriginalsOwnerAndModeOrIsPrivate) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, to give files to another user";
  }
  const mode_t mask = umask(0);  // a wide mask of the maker's changes nothing
  QDir(dir_.path()).mkdir(QStringLiteral("theirs"));
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;
    bool throughLink;
    bool copiedByNobody;
    mode_t copyMode;
    uid_t copyOwner;
  };
  const Case cases[] = {
      {"root's copy of another user's file, through a link", 0640, 65534, true, false, 0640, 65534},
      {"root's copy of its own file", 0644, 0, false, false, 0644, 0},
      {"a private file", 0600, 0, false, false, 0600, 0},
      {"a copy by someone who cannot give it the owner", 0644, 0, false, true, 0600, 65534},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString original = dir_.filePath(QStringLiteral("theirs/book.note"));
    const QString named = c.throughLink ? dir_.filePath(QStringLiteral("link.note")) : original;
    Put("theirs/book.note", "words");
    const QByteArray native = QFile::encodeName(original);
    ASSERT_EQ(chown(native.constData(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(native.constData(), c.mode), 0);
    if (c.throughLink) {
      ASSERT_TRUE(QFile::link(original, named));
    }
    const QString backup = named + QStringLiteral(".bak");
    if (c.copiedByNobody) {
      const QByteArray folder = QFile::encodeName(dir_.filePath(QStringLiteral("theirs")));
      ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
      ASSERT_EQ(chown(folder.constData(), 65534, 65534), 0);
      const pid_t child = fork();
      if (child == 0) {
        const bool copied = setgid(65534) == 0 && setuid(65534) == 0 &&
                            QtNoteFileAccess().CopyToNewFile(ToU16(named), ToU16(backup)).result ==
                                FileCopy::Result::Copied;
        _exit(copied ? 0 : 1);
      }
      int status = -1;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      ASSERT_EQ(files_.CopyToNewFile(ToU16(named), ToU16(backup)).result, FileCopy::Result::Copied);
    }
    struct stat copy {};
    ASSERT_EQ(stat(QFile::encodeName(backup).constData(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, c.copyMode) << std::oct << (copy.st_mode & 07777);
    EXPECT_EQ(copy.st_uid, c.copyOwner);
    QFile::remove(backup);
    QFile::remove(named);
    QFile::remove(original);
  }
  umask(mask);
}

TEST_F(NoteFileAccessTest, ACopyGoesOnlyWhereNoFileIs) {
  Put("book.note", "original");
  Put("taken.bak", "taken");
  EXPECT_EQ(files_.CopyToNewFile(Path("book.note"), Path("taken.bak")).result,
            FileCopy::Result::NameTaken);
  EXPECT_EQ(Get("taken.bak"), "taken");
  ASSERT_EQ(files_.CopyToNewFile(Path("book.note"), Path("book.note.bak")).result,
            FileCopy::Result::Copied);
  EXPECT_EQ(Get("book.note.bak"), "original");
  const FileCopy missing = files_.CopyToNewFile(Path("gone.note"), Path("gone.note.bak"));
  EXPECT_EQ(missing.result, FileCopy::Result::Failed);
  EXPECT_EQ(missing.error.problem, FileProblem::NotFound);
  EXPECT_EQ(Entries(), (QStringList{"book.note", "book.note.bak", "taken.bak"}));
}

}  // namespace
}  // namespace wordkit

#include "ui/qt_note_file_access.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <functional>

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
}

TEST_F(NoteFileAccessTest, FailuresNameTheFileAndTheProblem) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  struct Case {
    const char* what;
    bool writing;
    QString name;
    FileProblem problem;
  };
  const Case cases[] = {
      {"read a missing file", false, "missing.note", FileProblem::NotFound},
      {"read a folder", false, "folder", FileProblem::BadName},
      {"write into a missing folder", true, "nowhere/book.note", FileProblem::NotFound},
      {"write over a folder", true, "folder", FileProblem::BadName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<FileError> error =
        c.writing ? files_.WriteAll(Path(c.name), "\xFF\xFE") : files_.ReadAll(Path(c.name)).error;
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problem, c.problem);
    EXPECT_EQ(error->path, ToU16(QDir::toNativeSeparators(dir_.filePath(c.name))));
    EXPECT_NE(DescribeFileError(*error).find(error->path), std::u16string::npos);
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
                      RefusedInputCase{"BeyondTheMachinesMemory",
                                       [](const QString& path) {
                                         QFile file(path);
                                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                         ASSERT_TRUE(
                                             file.resize(static_cast<qint64>(PhysicalMemory())));
                                       },
                                       FileProblem::TooLarge}),
    [](const auto& test) { return std::string(test.param.name); });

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

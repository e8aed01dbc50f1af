// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/shown_text.h"
#include "core/utf.h"

namespace wordkit {
namespace {

// The report as the user reads it: the common system reasons in Korean, the rest as the system
// words them.
TEST(FileErrorReport, TellsTheProblemThenTheReason) {
  struct Case {
    FileProblem problem;
    int systemError;
    std::u16string_view detail;  // the system's own words
    std::u16string_view report;
  };
  const Case cases[] = {
      {FileProblem::NotFound, ENOENT, u"No such file or directory",
       u"'/b.note' 파일을 찾을 수 없습니다.\n(그런 파일이나 폴더가 없습니다)"},
      {FileProblem::AccessDenied, EACCES, u"Permission denied",
       u"'/b.note' 파일에 접근할 권한이 없습니다.\n(권한이 없습니다)"},
      {FileProblem::DiskFull, ENOSPC, u"No space left on device",
       u"'/b.note' 디스크가 가득 차서 파일을 쓰지 못했습니다.\n(디스크에 남은 공간이 없습니다)"},
      {FileProblem::ReadOnlyDisk, EROFS, u"Read-only file system",
       u"'/b.note' 읽기 전용 디스크에 있어서 파일을 쓸 수 없습니다.\n(읽기 전용 파일 "
       u"시스템입니다)"},
      {FileProblem::IsFolder, EISDIR, u"Is a directory",
       u"'/b.note' 파일이 아니라 폴더입니다. 단어장 파일을 고르세요.\n(폴더입니다)"},
      {FileProblem::NameTooLong, ENAMETOOLONG, u"File name too long",
       u"'/b.note' 파일 이름이나 경로가 너무 길어서 열 수 없습니다.\n(파일 이름이 너무 깁니다)"},
      {FileProblem::Other, EIO, u"Input/output error",
       u"'/b.note' 파일을 읽거나 쓰지 못했습니다.\n(Input/output error)"},
      {FileProblem::Other, 0, u"", u"'/b.note' 파일을 읽거나 쓰지 못했습니다."},
  };
  for (const Case& c : cases) {
    const FileError error{c.problem, u"/b.note", std::u16string(c.detail), c.systemError};
    EXPECT_EQ(DescribeFileError(error), c.report) << "error number " << c.systemError;
  }
}

// A path of any length is shown as its beginning and its end, so that the report stays a few lines
// and is laid out at once.
TEST(FileErrorReport, ALongPathIsShownCut) {
  std::u16string path = u"/";
  while (path.size() < 4000) {
    path += u"긴폴더/";
  }
  path += u"book.note";
  const std::u16string report = DescribeFileError({FileProblem::NotFound, path, {}, ENOENT});
  EXPECT_LT(report.size(), 2 * kLongestShownText);
  EXPECT_TRUE(report.starts_with(u"'/긴폴더/긴폴더/")) << ToUtf8(report);
  EXPECT_NE(report.find(u" … "), std::u16string::npos);
  EXPECT_NE(report.find(u"긴폴더/book.note' 파일을 찾을 수 없습니다."), std::u16string::npos);
}

TEST(ShownInMessage, KeepsShortTextsAndCutsLongOnesBetweenWholeCharacters) {
  EXPECT_EQ(ShownInMessage(u"/a/b.note"), u"/a/b.note");
  const std::u16string exact(kLongestShownText, u'x');
  EXPECT_EQ(ShownInMessage(exact), exact);
  // 😀 is a surrogate pair; one straddles each place where the text is cut.
  for (std::size_t shift = 0; shift < 4; ++shift) {
    std::u16string text(shift, u'a');
    while (text.size() < 3 * kLongestShownText) {
      text += u"😀";
    }
    const std::u16string shown = ShownInMessage(text);
    EXPECT_LE(shown.size(), kLongestShownText) << shift;
    EXPECT_TRUE(FromUtf8(ToUtf8(shown)).has_value() &&
                ToUtf8(shown).find("\xEF\xBF\xBD") == std::string::npos)
        << shift;  // no lone surrogate became U+FFFD
    EXPECT_TRUE(shown.starts_with(text.substr(0, 10)));
    EXPECT_TRUE(shown.ends_with(text.substr(text.size() - 10)));
  }
}

TEST(FileErrorReport, SystemErrorsMapToTheirProblems) {
  const std::pair<int, FileProblem> cases[] = {
      {ENOENT, FileProblem::NotFound},
      {ENOTDIR, FileProblem::NotFound},
      {EACCES, FileProblem::AccessDenied},
      {EPERM, FileProblem::AccessDenied},
      {ENOSPC, FileProblem::DiskFull},
      {EDQUOT, FileProblem::DiskFull},
      {EROFS, FileProblem::ReadOnlyDisk},
      {EISDIR, FileProblem::IsFolder},
      {ENAMETOOLONG, FileProblem::NameTooLong},
      {EBUSY, FileProblem::InUse},
      {EIO, FileProblem::TooLarge},  // not told apart: the fallback given
      {0, FileProblem::TooLarge},
  };
  for (const auto& [code, problem] : cases) {
    EXPECT_EQ(ProblemOfSystemError(code, FileProblem::TooLarge), problem) << code;
  }
}

}  // namespace
}  // namespace wordkit

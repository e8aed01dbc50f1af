// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit {

enum class FileProblem {
  NotFound,
  AccessDenied,
  InUse,
  BadName,
  DiskFull,
  IsFolder,           // a folder where a file was asked for
  NameTooLong,        // the name, or the whole path, is longer than the system takes
  ReadOnlyDisk,       // the file system is mounted read-only
  NotAFile,           // a device, FIFO or socket, which is never read
  TooLarge,           // beyond the largest note file read, or what the machine's memory holds
  ReadOnlyFile,       // the file has no write permission (also kept for root, who could write it)
  FolderNotWritable,  // the file's folder takes no new file, which every save writes first
  BeingWritten,       // another program was writing it, and it was still cut or changing
  Other
};

// Shown when a program starts with no home folder to keep its settings and files in: HOME is
// unset, and the password database has none for the user either.
inline constexpr std::u16string_view kNoHomeFolderMessage =
    u"사용자의 홈 폴더를 알 수 없어서 시작할 수 없습니다.\nHOME 환경 변수가 없고, 사용자 정보에도 "
    u"홈 폴더가 없습니다. HOME을 설정한 뒤 다시 시작해 주세요.";

// Why a file could not be read or written, in the words of the platform when it has them.
struct FileError {
  FileProblem problem = FileProblem::Other;
  std::u16string path;
  std::u16string detail;  // the system's own reason, may be empty
  int systemError = 0;    // the system's error number (errno) behind it; 0 when not known
};

// The problem that a system error number means, or `otherwise` for the numbers not told apart.
FileProblem ProblemOfSystemError(int systemError, FileProblem otherwise);

// The system's reason in Korean for the common error numbers; empty for the rest, whose
// reason is shown in the system's own words.
std::u16string KoreanSystemReason(int systemError);

// The text of the file error report: names the file and what went wrong, then the system's
// reason in brackets.
std::u16string DescribeFileError(const FileError& error);

}  // namespace wordkit

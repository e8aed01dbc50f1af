// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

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

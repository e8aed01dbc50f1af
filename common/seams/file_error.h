#pragma once

#include <string>

namespace wordkit {

enum class FileProblem {
  NotFound,
  AccessDenied,
  InUse,
  BadName,
  DiskFull,
  NotAFile,  // a device, FIFO or socket, which is never read
  TooLarge,  // beyond what the machine's memory holds
  Other
};

// Why a file could not be read or written, in the words of the platform when it has them.
struct FileError {
  FileProblem problem = FileProblem::Other;
  std::u16string path;
  std::u16string detail;  // the system's own reason, may be empty
};

// The text of the file error report: names the file and what went wrong.
std::u16string DescribeFileError(const FileError& error);

}  // namespace wordkit

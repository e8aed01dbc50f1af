// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_note_file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/file_identity.h"
#include "files/regular_file.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

enum class Direction { Reading, Writing };

// A failed QFileDevice keeps the system's reason only as the text Qt made from its error
// number. The number is found again by making that text for each number the reports tell apart.
int SystemErrorOf(const QString& reason) {
  static constexpr int kToldApart[] = {ENOENT, ENOTDIR, EACCES,       EPERM, EBUSY, ETXTBSY, ENOSPC,
                                       EDQUOT, EFBIG,   ENAMETOOLONG, EROFS, ELOOP, EISDIR};
  for (int code : kToldApart) {
    if (reason == qt_error_string(code)) {
      return code;
    }
  }
  return 0;
}

FileProblem ProblemOf(const QString& path, const QFileDevice& device, int systemError,
                      Direction direction) {
  const QFileInfo file(path);
  if (path.isEmpty()) {
    return FileProblem::BadName;
  }
  if (file.isDir()) {
    return FileProblem::IsFolder;
  }
  if (device.error() == QFileDevice::ResourceError) {
    return FileProblem::DiskFull;
  }
  if (const FileProblem told = ProblemOfSystemError(systemError, FileProblem::Other);
      told != FileProblem::Other) {
    return told;
  }
  if (direction == Direction::Reading) {
    if (!file.exists()) {
      return FileProblem::NotFound;
    }
    return file.isReadable() ? FileProblem::Other : FileProblem::AccessDenied;
  }
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir()) {
    return FileProblem::NotFound;
  }
  if ((file.exists() && !file.isWritable()) || !folder.isWritable()) {
    return FileProblem::AccessDenied;
  }
  return FileProblem::Other;
}

FileError Failure(const QString& path, const QFileDevice& device, Direction direction) {
  const QString reason = device.errorString();
  int systemError = SystemErrorOf(reason);
  if (systemError == 0 && QFileInfo(path).isDir()) {
    systemError = EISDIR;  // refused before the system was asked
  }
  return FileError{ProblemOf(path, device, systemError, direction),
                   ToU16(QDir::toNativeSeparators(path)), ToU16(reason), systemError};
}

// The editor holds a note file's bytes and the book built from them, a few times its size.
constexpr unsigned kMemoryPerByte = 6;

FileError ReadFailure(const QString& path, const FileReadFailure& failure) {
  FileError error{FileProblem::Other, ToU16(QDir::toNativeSeparators(path)), {}, failure.error};
  switch (failure.refusal) {
    case FileRefusal::CannotOpen:
    case FileRefusal::CannotRead:
      error.problem = ProblemOfSystemError(failure.error, FileProblem::Other);
      break;
    case FileRefusal::Folder:
      error.problem = FileProblem::IsFolder;
      error.systemError = EISDIR;  // refused before the system was asked
      break;
    case FileRefusal::NotRegular:
      error.problem = FileProblem::NotAFile;
      break;
    case FileRefusal::TooLarge:
      error.problem = FileProblem::TooLarge;
      break;
  }
  if (error.systemError != 0) {
    error.detail = ToU16(qt_error_string(error.systemError));
  }
  return error;
}

// Writes the parts in turn to the descriptor; the system's error when that fails.
std::optional<int> WriteGathered(int descriptor, std::span<const std::string_view> parts) {
  std::vector<iovec> pending;
  pending.reserve(parts.size());
  for (std::string_view part : parts) {
    if (!part.empty()) {
      pending.push_back({const_cast<char*>(part.data()), part.size()});
    }
  }
  std::size_t first = 0;
  while (first < pending.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(pending.size() - first, IOV_MAX));
    const ssize_t wrote = writev(descriptor, pending.data() + first, count);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      return wrote < 0 ? errno : EIO;
    }
    // Past the parts written whole, then into the one written in part.
    auto left = static_cast<std::size_t>(wrote);
    while (first < pending.size() && left >= pending[first].iov_len) {
      left -= pending[first].iov_len;
      ++first;
    }
    if (left > 0) {
      pending[first].iov_base = static_cast<char*>(pending[first].iov_base) + left;
      pending[first].iov_len -= left;
    }
  }
  return std::nullopt;
}

}  // namespace

FileRead QtNoteFileAccess::ReadAll(std::u16string_view path) {
  const QString name = ToQString(path);
  if (name.isEmpty()) {
    return {std::nullopt, {FileProblem::BadName, {}, {}}};
  }
  auto opened = OpenRegularFile(QFile::encodeName(name).toStdString(), kMemoryPerByte);
  if (const auto* failure = std::get_if<FileReadFailure>(&opened)) {
    return {std::nullopt, ReadFailure(name, *failure)};
  }
  const OpenedFile& file = std::get<OpenedFile>(opened);
  const std::int64_t openedNs = SystemClockNs();
  const FileIdentity identity = IdentityOfDescriptor(file.Descriptor());
  // Read straight into the result: a big word book is not copied once more. Once the size the
  // file had is read, a small probe tells whether it grew; only then does the storage grow, so
  // a file that kept its size costs its own size and no more. A file that grew since it was
  // opened, or one that tells no size, is read on up to the memory's bound.
  const std::uint64_t limit = InputLimit(kMemoryPerByte);
  NoteFileBytes bytes;
  bytes.resize(static_cast<std::size_t>(file.Size()));
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      char probe[4096];
      const ssize_t got = read(file.Descriptor(), probe, sizeof probe);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        return {std::nullopt, ReadFailure(name, {FileRefusal::CannotRead, errno, 0, 0})};
      }
      if (got == 0) {
        break;
      }
      if (used + static_cast<std::size_t>(got) > limit) {
        return {std::nullopt, ReadFailure(name, {FileRefusal::TooLarge, 0, limit + 1, 0})};
      }
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(
          limit, std::max<std::size_t>((used + static_cast<std::size_t>(got)) * 2, 1 << 16))));
      std::memcpy(bytes.data() + used, probe, static_cast<std::size_t>(got));
      used += static_cast<std::size_t>(got);
      continue;
    }
    const ssize_t got = read(file.Descriptor(), bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return {std::nullopt, ReadFailure(name, {FileRefusal::CannotRead, errno, 0, 0})};
    }
    if (got == 0) {
      break;
    }
    used += static_cast<std::size_t>(got);
  }
  bytes.resize(used);
  FileStamp stamp = StampOfRead(identity, openedNs, bytes.Bytes());
  return {std::move(bytes), {}, stamp};
}

FileCopy QtNoteFileAccess::CopyToNewFile(std::u16string_view from, std::u16string_view to) {
  FileRead original = ReadAll(from);
  if (!original.bytes) {
    return {FileCopy::Result::Failed, original.error};
  }
  const QString name = ToQString(to);
  QFile copy(name);
  // NewOnly creates the file or fails: an existing file is never replaced.
  if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    if (QFileInfo::exists(name) || QFileInfo(name).isSymLink()) {
      return {FileCopy::Result::NameTaken, {}};
    }
    return {FileCopy::Result::Failed, Failure(name, copy, Direction::Writing)};
  }
  const auto size = static_cast<qint64>(original.bytes->size());
  if (copy.write(original.bytes->data(), size) != size || !copy.flush() ||
      fsync(copy.handle()) != 0) {
    FileError error = Failure(name, copy, Direction::Writing);
    copy.close();
    copy.remove();
    return {FileCopy::Result::Failed, error};
  }
  copy.close();
  return {FileCopy::Result::Copied, {}};
}

std::optional<FileError> QtNoteFileAccess::WriteAll(std::u16string_view path,
                                                    std::string_view bytes) {
  return WriteParts(path, std::span<const std::string_view>(&bytes, 1));
}

std::optional<FileError> QtNoteFileAccess::WriteParts(std::u16string_view path,
                                                      std::span<const std::string_view> parts) {
  const QString name = ToQString(path);
  QSaveFile file(name);
  // Unbuffered: the bytes go straight to the file's descriptor below, and a write the disk
  // cannot take fails at once with the system's reason.
  if (name.isEmpty() || QFileInfo(name).isDir() ||
      !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return Failure(name, file, Direction::Writing);
  }
  // The parts go to the file as they are, many to a system call: neither joined in memory
  // first nor written one call each.
  if (std::optional<int> failed = WriteGathered(file.handle(), parts)) {
    file.cancelWriting();
    return FileError{ProblemOfSystemError(*failed, FileProblem::Other),
                     ToU16(QDir::toNativeSeparators(name)), ToU16(qt_error_string(*failed)),
                     *failed};
  }
  if (!file.commit()) {
    FileError error = Failure(name, file, Direction::Writing);
    file.cancelWriting();
    return error;
  }
  return std::nullopt;
}

}  // namespace wordkit

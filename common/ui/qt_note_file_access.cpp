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
#include "files/save_target.h"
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

// A save refused before anything is written: what the name holds, or its folder or disk, would
// not let the new file replace it as the user meant.
std::optional<FileError> SaveRefused(const QString& path) {
  const std::optional<SaveCheck> check = CheckSaveTarget(QFile::encodeName(path).toStdString());
  if (!check) {
    return std::nullopt;
  }
  FileError error{
      FileProblem::Other, ToU16(QDir::toNativeSeparators(path)), {}, check->systemError};
  switch (check->refusal) {
    case SaveRefusal::NotRegular:
      error.problem = FileProblem::NotAFile;
      break;
    case SaveRefusal::ReadOnlyFile:
      error.problem = FileProblem::ReadOnlyFile;
      break;
    case SaveRefusal::FolderNotWritable:
      error.problem = FileProblem::FolderNotWritable;
      break;
    case SaveRefusal::ReadOnlyDisk:
      error.problem = FileProblem::ReadOnlyDisk;
      break;
  }
  if (error.systemError != 0) {
    error.detail = ToU16(qt_error_string(error.systemError));
  }
  return error;
}

FileError SystemFailure(const QString& path, int systemError) {
  return FileError{ProblemOfSystemError(systemError, FileProblem::Other),
                   ToU16(QDir::toNativeSeparators(path)), ToU16(qt_error_string(systemError)),
                   systemError};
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
  if (file.Size() > kLargestNoteFile) {
    return {std::nullopt, ReadFailure(name, {FileRefusal::TooLarge, 0, file.Size(), 0})};
  }
  const std::int64_t openedNs = SystemClockNs();
  const FileIdentity identity = IdentityOfDescriptor(file.Descriptor());
  // Read straight into the result: a big word book is not copied once more. Once the size the
  // file had is read, a small probe tells whether it grew; only then does the storage grow, so
  // a file that kept its size costs its own size and no more. A file that grew since it was
  // opened, or one that tells no size, is read on up to the memory's bound.
  const std::uint64_t limit = std::min<std::uint64_t>(InputLimit(kMemoryPerByte), kLargestNoteFile);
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
  // A file written in place while it was read (cp over it) shows in its size or times; one
  // renamed over meanwhile, in the file the path names.
  const FileIdentity after = IdentityOfDescriptor(file.Descriptor());
  const FileIdentity named = IdentityOfPath(QFile::encodeName(name).toStdString());
  const bool changed = after != identity || named.device != identity.device ||
                       named.inode != identity.inode || !named.present;
  return {std::move(bytes), {}, stamp, changed};
}

FileCopy QtNoteFileAccess::CopyToNewFile(std::u16string_view from, std::u16string_view to) {
  FileRead original = ReadAll(from);
  if (!original.bytes) {
    return {FileCopy::Result::Failed, original.error};
  }
  const QString name = ToQString(to);
  // Written whole before it has its name, and never over a file already there: a copy cut
  // short leaves nothing that looks like a backup.
  const NewFileWrite copy =
      WriteNewFile(QFile::encodeName(name).toStdString(), original.bytes->Bytes(),
                   QFile::encodeName(ToQString(from)).toStdString());
  switch (copy.result) {
    case NewFileResult::Written:
      return {FileCopy::Result::Copied, {}};
    case NewFileResult::NameTaken:
      return {FileCopy::Result::NameTaken, {}};
    case NewFileResult::Failed:
      break;
  }
  return {FileCopy::Result::Failed, SystemFailure(name, copy.systemError)};
}

bool QtNoteFileAccess::SameFile(std::u16string_view first, std::u16string_view second) {
  return wordkit::SameFile(QFile::encodeName(ToQString(first)).toStdString(),
                           QFile::encodeName(ToQString(second)).toStdString());
}

std::optional<FileError> QtNoteFileAccess::WriteAll(std::u16string_view path,
                                                    std::string_view bytes) {
  return WriteParts(path, std::span<const std::string_view>(&bytes, 1));
}

std::optional<FileError> QtNoteFileAccess::WriteParts(std::u16string_view path,
                                                      std::span<const std::string_view> parts) {
  const QString name = ToQString(path);
  if (!name.isEmpty()) {
    if (std::optional<FileError> refused = SaveRefused(name)) {
      return refused;
    }
  }
  QSaveFile file(name);
  // Unbuffered: the bytes go straight to the file's descriptor below, and a write the disk
  // cannot take fails at once with the system's reason.
  if (name.isEmpty() || QFileInfo(name).isDir() ||
      !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return Failure(name, file, Direction::Writing);
  }
  if (!KeepOwnerAndMode(file.handle(), QFile::encodeName(name).toStdString())) {
    const int failed = errno;
    file.cancelWriting();
    return SystemFailure(name, failed);
  }
  // The parts go to the file as they are, many to a system call: neither joined in memory
  // first nor written one call each.
  if (std::optional<int> failed = WriteGathered(file.handle(), parts)) {
    file.cancelWriting();
    return SystemFailure(name, *failed);
  }
  const int written = dup(file.handle());
  if (!file.commit()) {
    FileError error = Failure(name, file, Direction::Writing);
    file.cancelWriting();
    if (written >= 0) {
      close(written);
    }
    return error;
  }
  written_ = {};
  if (written >= 0) {
    written_ = {std::u16string(path), IdentityOfDescriptor(written)};
    close(written);
  }
  return std::nullopt;
}

}  // namespace wordkit

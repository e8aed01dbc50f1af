#include "ui/qt_note_file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/regular_file.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

enum class Direction { Reading, Writing };

FileProblem ProblemOf(const QString& path, QFileDevice::FileError error, Direction direction) {
  const QFileInfo file(path);
  if (path.isEmpty() || file.isDir()) {
    return FileProblem::BadName;
  }
  if (error == QFileDevice::ResourceError) {
    return FileProblem::DiskFull;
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
  return FileError{ProblemOf(path, device.error(), direction),
                   ToU16(QDir::toNativeSeparators(path)), ToU16(device.errorString())};
}

// The editor holds a note file's bytes and the book built from them, a few times its size.
constexpr unsigned kMemoryPerByte = 6;

FileError ReadFailure(const QString& path, const FileReadFailure& failure) {
  FileError error{FileProblem::Other, ToU16(QDir::toNativeSeparators(path)), {}};
  if (failure.error != 0) {
    error.detail = ToU16(qt_error_string(failure.error));
  }
  switch (failure.refusal) {
    case FileRefusal::CannotOpen:
      error.problem = failure.error == ENOENT ? FileProblem::NotFound
                      : failure.error == EACCES || failure.error == EPERM
                          ? FileProblem::AccessDenied
                          : FileProblem::Other;
      break;
    case FileRefusal::Folder:
      error.problem = FileProblem::BadName;
      break;
    case FileRefusal::NotRegular:
      error.problem = FileProblem::NotAFile;
      break;
    case FileRefusal::TooLarge:
      error.problem = FileProblem::TooLarge;
      break;
    case FileRefusal::CannotRead:
      break;
  }
  return error;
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
  // Read straight into the result: a big word book is not copied once more. A file that grew
  // since it was opened, or one that tells no size, is read on up to the memory's bound.
  const std::uint64_t limit = InputLimit(kMemoryPerByte);
  NoteFileBytes bytes;
  bytes.resize(static_cast<std::size_t>(file.Size()));
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (bytes.size() >= limit) {
        return {std::nullopt, ReadFailure(name, {FileRefusal::TooLarge, 0, limit + 1, 0})};
      }
      bytes.resize(static_cast<std::size_t>(
          std::min<std::uint64_t>(limit, std::max<std::size_t>(bytes.size() * 2, 1 << 16))));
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
  return {std::move(bytes), {}};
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
  const QString name = ToQString(path);
  QSaveFile file(name);
  if (name.isEmpty() || QFileInfo(name).isDir() || !file.open(QIODevice::WriteOnly)) {
    return Failure(name, file, Direction::Writing);
  }
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size || !file.commit()) {
    FileError error = Failure(name, file, Direction::Writing);
    file.cancelWriting();
    return error;
  }
  return std::nullopt;
}

}  // namespace wordkit

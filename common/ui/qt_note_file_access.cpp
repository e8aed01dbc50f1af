#include "ui/qt_note_file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

}  // namespace

FileRead QtNoteFileAccess::ReadAll(std::u16string_view path) {
  const QString name = ToQString(path);
  QFile file(name);
  if (name.isEmpty() || QFileInfo(name).isDir() || !file.open(QIODevice::ReadOnly)) {
    return {std::nullopt, Failure(name, file, Direction::Reading)};
  }
  // Read straight into the result: a big word book is not copied once more.
  std::string bytes(static_cast<std::size_t>(file.size()), '\0');
  const qint64 got = file.read(bytes.data(), static_cast<qint64>(bytes.size()));
  if (got < 0) {
    return {std::nullopt, Failure(name, file, Direction::Reading)};
  }
  bytes.resize(static_cast<std::size_t>(got));
  const QByteArray rest = file.readAll();  // a file that grew, or one that reports no size
  if (file.error() != QFileDevice::NoError) {
    return {std::nullopt, Failure(name, file, Direction::Reading)};
  }
  bytes.append(rest.constData(), static_cast<std::size_t>(rest.size()));
  return {std::move(bytes), {}};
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

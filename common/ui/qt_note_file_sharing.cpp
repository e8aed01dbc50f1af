// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <optional>
#include <variant>

#include "files/file_identity.h"
#include "files/write_lock.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_text.h"
#include "ui/responsive_wait.h"

namespace wordkit {
namespace {

std::string LocalName(std::u16string_view path) {
  return QFile::encodeName(ToQString(path)).toStdString();
}

class HeldLock final : public NoteFileWriteLock {
 public:
  explicit HeldLock(WriteLock lock) : lock_(std::move(lock)) {}

 private:
  WriteLock lock_;
};

}  // namespace

FileStamp StampOfRead(const FileIdentity& opened, std::int64_t openedNs, std::string_view bytes) {
  return {opened, ContentHash(bytes), openedNs};
}

NoteFileLocking QtNoteFileAccess::LockForWriting(std::u16string_view path) {
  const std::string name = LocalName(path);
  std::optional<std::variant<WriteLock, WriteLockFailure>> attempt;
  // The windows go on answering while another writer finishes its save.
  WaitResponsively(
      [&] {
        attempt.emplace(TryLockForWriting(name));
        const auto* failure = std::get_if<WriteLockFailure>(&*attempt);
        return failure == nullptr || !failure->busy;
      },
      kWriteLockWait);
  auto& taken = *attempt;
  if (auto* lock = std::get_if<WriteLock>(&taken)) {
    return {std::make_unique<HeldLock>(std::move(*lock)), false, {}};
  }
  const WriteLockFailure failure = std::get<WriteLockFailure>(taken);
  NoteFileLocking refused{nullptr, failure.busy, {}, failure.byReader};
  if (!failure.busy) {
    refused.error = FileError{ProblemOfSystemError(failure.error, FileProblem::Other),
                              ToU16(QDir::toNativeSeparators(ToQString(path))),
                              ToU16(qt_error_string(failure.error)), failure.error};
  }
  return refused;
}

void QtNoteFileAccess::WaitUntilQuiet(std::u16string_view path) {
  const std::string name = LocalName(path);
  FileIdentity last = IdentityOfPath(name);
  auto since = std::chrono::steady_clock::now();
  WaitResponsively(
      [&] {
        const FileIdentity now = IdentityOfPath(name);
        const auto at = std::chrono::steady_clock::now();
        if (now != last) {
          last = now;
          since = at;
        }
        return at - since >= kQuiet;
      },
      kLongestQuietWait, std::chrono::milliseconds(20));
}

FileState QtNoteFileAccess::Compare(std::u16string_view path, FileStamp& stamp) {
  return CompareWithDisk(LocalName(path), stamp);
}

FileStamp QtNoteFileAccess::StampWritten(std::u16string_view path,
                                         std::span<const std::string_view> parts) {
  FileStamp stamp{{}, 0, SystemClockNs()};
  // The file this program wrote, whatever the path names by now.
  stamp.identity = written_.path == path ? written_.identity : IdentityOfPath(LocalName(path));
  // The bytes are hashed only when the times may not tell a later change.
  if (!stamp.IdentityCanTell()) {
    stamp.content = ContentHash(parts);
  }
  return stamp;
}

}  // namespace wordkit

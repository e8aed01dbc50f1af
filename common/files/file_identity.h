// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wordkit {

// What tells one state of a file from another without reading it.
struct FileIdentity {
  bool present = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at `path` (links followed), or of an open descriptor.
FileIdentity IdentityOfPath(const std::string& path);
FileIdentity IdentityOfDescriptor(int fd);

// A hash of bytes given in consecutive parts: the same bytes cut into other parts give the same
// hash.
std::uint64_t ContentHash(std::span<const std::string_view> parts);
std::uint64_t ContentHash(std::string_view bytes);

// A file as it was last read or written: its identity, the hash of its bytes, and when it was
// taken.
struct FileStamp {
  FileIdentity identity;
  std::uint64_t content = 0;
  std::int64_t takenNs = 0;  // SystemClockNs() when the identity was taken

  // A file changed in place within the clock step of its last change keeps its times: then
  // only the bytes can tell.
  bool IdentityCanTell() const;
};

// The time by the clock that the system stamps files with (its coarse clock, one tick behind at
// most).
std::int64_t SystemClockNs();

enum class FileState { Same, Changed, Gone };

// Whether the file at `path` still holds what `stamp` was taken of: its identity first, then,
// when that cannot tell, its bytes. Bytes found the same bring the stamp up to that moment, so
// that a later check can go by the times alone.
FileState CompareWithDisk(const std::string& path, FileStamp& stamp);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// What stands in the way of saving a file by writing a new one beside it and renaming it over
// the old, found before anything is written.
enum class SaveRefusal {
  NotRegular,         // a device, FIFO or socket (or a link to one): never replaced
  ReadOnlyFile,       // the file has no write permission for this user (for root: for anyone)
  FolderNotWritable,  // the file's folder takes no new file from this user
  ReadOnlyDisk,       // the file system is mounted read-only
};

struct SaveCheck {
  SaveRefusal refusal;
  int systemError = 0;  // the system's error number behind it, 0 when none
};

// Nothing when `path` names a regular file (through links) or a name yet to be made whose
// folder takes a new file; a folder by that name is left to the writer's own report.
std::optional<SaveCheck> CheckSaveTarget(const std::string& path);

// Gives the file just written to replace `path` the owner, group and mode of the file it
// replaces; nothing for a name yet to be made. False when the system refuses it.
bool KeepOwnerAndMode(int descriptor, const std::string& path);

// Whether the two names lead to one file (through links, hard links included); false when
// either cannot be looked at.
bool SameFile(const std::string& first, const std::string& second);

enum class NewFileResult { Written, NameTaken, Failed };
struct NewFileWrite {
  NewFileResult result = NewFileResult::Failed;
  int systemError = 0;  // when Failed
};

// Writes a file that must not exist yet, all or nothing: the bytes go to an unnamed file (or a
// hidden one) in the same folder, which gets the name only once it holds them all, and only
// while that name is free. A killed writer leaves no file under the name. A copy of the file
// at `copyOf` (a backup) gets its owner, group and mode before it holds a byte, or mode 0600
// when it cannot have that owner and group: it is never readable by more people than the
// original.
NewFileWrite WriteNewFile(const std::string& path, std::string_view bytes,
                          const std::string& copyOf = {});

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/note_file_bytes.h"
#include "files/file_identity.h"
#include "files/regular_file.h"
#include "formats/byte_sink.h"
#include "formats/byte_source.h"

namespace wordkit::wordnote {

struct FileFailure {
  std::string what;  // e.g. "cannot open: No such file or directory"
};

inline constexpr std::string_view kStandardStream = "-";

// The whole input: standard input for "-", otherwise a regular file, refused (with the
// reason) when it is anything else or when `memoryPerByte` bytes of work for each of its
// bytes would not fit in the machine's memory.
std::variant<FileContent, FileFailure> ReadInput(const std::string& path, unsigned memoryPerByte);

// The whole input as a note file's bytes, in storage the note reader takes in place; the same
// rules as ReadInput.
std::variant<NoteFileBytes, FileFailure> ReadNoteInput(const std::string& path,
                                                       unsigned memoryPerByte);

// A note file another program may be writing just now (cp over it): while it looks cut
// (NoteFileLooksCut), it is looked at again once its size and times have stayed the same for a
// moment. Its identity then, for InputChangedSince, and whether it still looks cut (a writer
// that stopped halfway, or a file made by hand without its last line feed).
struct SettledInput {
  FileIdentity identity;
  bool cut = false;
};
SettledInput SettledNoteInput(const std::string& path);

// Whether the file at `path` is no longer the one of `identity`: written, replaced or gone.
bool InputChangedSince(const std::string& path, const FileIdentity& identity);

// Why the output cannot be written, checked before any work, or nothing. A file that exists
// is replaced only when `replace` is set; links are followed, also to a file yet to be made,
// and only a regular file is ever replaced.
std::variant<std::monostate, FileFailure> CheckOutput(const std::string& path, bool replace);

// Writes the bytes to an unnamed file in the output's folder and gives it the output's name
// only once every byte is on disk, so the path holds either what it held before or all of
// the bytes, and a process killed halfway leaves nothing behind. Where the file system has
// no unnamed files a hidden named one beside the output is used. Same rules as CheckOutput.
std::variant<std::monostate, FileFailure> WriteFileAtomically(const std::string& path,
                                                              std::string_view bytes, bool replace);

// A regular file open for reading, read a piece at a time or whole; the same rules as
// ReadInput.
class InputFile final : public formats::ByteSource {
 public:
  static std::variant<std::unique_ptr<InputFile>, FileFailure> Open(const std::string& path,
                                                                    unsigned memoryPerByte);
  std::optional<std::size_t> ReadAt(std::size_t offset, char* into, std::size_t room,
                                    std::string& failure) override;
  std::variant<FileContent, FileFailure> ReadWhole();

 private:
  InputFile(OpenedFile file, unsigned memoryPerByte)
      : file_(std::move(file)), memoryPerByte_(memoryPerByte) {}
  OpenedFile file_;
  unsigned memoryPerByte_;
};

// An output written piece by piece under the rules of WriteFileAtomically: nothing shows at
// the path until Finish, and a writer that goes without finishing leaves nothing behind.
class AtomicFile final : public formats::ByteDestination {
 public:
  static std::variant<std::unique_ptr<AtomicFile>, FileFailure> Open(const std::string& path,
                                                                     bool replace);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  bool Write(std::string_view bytes) override;
  // Puts every byte on disk and gives the file its name, under the writers' lock of note files.
  std::variant<std::monostate, FileFailure> Finish();
  // The same for a writer that holds that lock already, for its read, merge and write.
  std::variant<std::monostate, FileFailure> FinishHoldingLock();

 private:
  struct State;
  explicit AtomicFile(std::unique_ptr<State> state);
  std::variant<std::monostate, FileFailure> Flush();
  std::variant<std::monostate, FileFailure> TakeName();
  std::unique_ptr<State> state_;
};

}  // namespace wordkit::wordnote

#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace wordkit::wordnote {

struct FileProblem {
  std::string what;  // e.g. "cannot open: No such file or directory"
};

std::variant<std::string, FileProblem> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);

// Writes the bytes to a new file beside the path and moves it into place, so the path holds
// either what it held before or all of the bytes. An existing file is replaced only when
// `replace` is set; a symbolic link is followed, so the file it names is replaced.
std::variant<std::monostate, FileProblem> WriteFileAtomically(const std::string& path,
                                                              std::string_view bytes, bool replace);

}  // namespace wordkit::wordnote

#include "core/note_file_bytes.h"

#include <algorithm>
#include <cstring>

namespace wordkit {

NoteFileBytes::NoteFileBytes(std::string_view bytes) {
  resize(bytes.size());
  if (!bytes.empty()) {
    std::memcpy(data(), bytes.data(), bytes.size());
  }
}

NoteFileBytes::NoteFileBytes(const NoteFileBytes& other) : NoteFileBytes(other.Bytes()) {}

NoteFileBytes& NoteFileBytes::operator=(const NoteFileBytes& other) {
  if (this != &other) {
    *this = NoteFileBytes(other.Bytes());
  }
  return *this;
}

void NoteFileBytes::resize(std::size_t bytes) {
  if (bytes > capacity_) {
    const std::size_t units = bytes / 2 + 1;
    // Not value-initialised: the caller writes the new bytes.
    std::unique_ptr<char16_t[]> grown = std::make_unique_for_overwrite<char16_t[]>(units);
    if (size_ != 0) {
      std::memcpy(grown.get(), units_.get(), size_);
    }
    units_ = std::move(grown);
    capacity_ = units * 2;
  }
  size_ = bytes;
}

}  // namespace wordkit

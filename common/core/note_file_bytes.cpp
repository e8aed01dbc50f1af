// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/note_file_bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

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

void NoteFileBytes::Free::operator()(char16_t* units) const {
  std::free(units);
}

void NoteFileBytes::resize(std::size_t bytes) {
  if (bytes > capacity_) {
    const std::size_t units = bytes / 2 + 1;
    // Not cleared: the caller writes the new bytes. Ordinary pages, not huge ones: where the
    // kernel has no huge page ready, the fault waits while it makes one, and the read stalled
    // for 20 to 80 ms in every other load.
    void* memory = std::malloc(units * 2);
    if (memory == nullptr) {
      throw std::bad_alloc();
    }
    std::unique_ptr<char16_t[], Free> grown(static_cast<char16_t*>(memory));
    if (size_ != 0) {
      std::memcpy(grown.get(), units_.get(), size_);
    }
    units_ = std::move(grown);
    capacity_ = units * 2;
  }
  size_ = bytes;
}

bool NoteFileLooksCut(std::string_view bytes) {
  return NoteFileLooksCut(bytes.size(), bytes.substr(0, 2),
                          bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 2)));
}

bool NoteFileLooksCut(std::uint64_t size, std::string_view firstTwo, std::string_view lastTwo) {
  if (size == 0) {
    return true;
  }
  if (firstTwo != "\xFF\xFE" || size == 2) {
    return false;
  }
  return size % 2 != 0 || lastTwo != std::string_view("\n\0", 2);
}

}  // namespace wordkit

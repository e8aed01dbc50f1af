// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/note_file_bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <sys/mman.h>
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
    // Not cleared: the caller writes the new bytes. A big buffer asks for huge pages, so that
    // the read into it is not held up by a page fault every 4 KB.
    constexpr std::size_t kHugePage = 2 << 20;
    const bool big = units * 2 >= kHugePage;
    void* memory = nullptr;
    if (posix_memalign(&memory, big ? kHugePage : alignof(std::max_align_t), units * 2) != 0) {
      throw std::bad_alloc();
    }
    if (big) {
      madvise(memory, units * 2, MADV_HUGEPAGE);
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

}  // namespace wordkit

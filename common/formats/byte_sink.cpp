// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/byte_sink.h"

#include <algorithm>
#include <cstring>

namespace wordkit::formats {

// Collects output in one buffer, with used_ marking how far it is filled. Room makes space by
// flushing, Put copies through Room, and Flush hands the bytes on and remembers a failure for
// good.
ByteSink::ByteSink(ByteDestination& destination, std::size_t bufferBytes)
    : destination_(destination), buffer_(new char[bufferBytes]), capacity_(bufferBytes) {}

char* ByteSink::Room(std::size_t bytes) {
  if (capacity_ - used_ < bytes) {
    Flush();
    if (capacity_ < bytes) {  // one piece bigger than the buffer: a very long field
      // Nothing is lost with the old buffer, as Flush has just set used_ to 0.
      buffer_.reset(new char[bytes]);
      capacity_ = bytes;
    }
  }
  return buffer_.get() + used_;
}

void ByteSink::Put(std::string_view bytes) {
  while (!bytes.empty()) {
    // Pieces are cut to the capacity, so the buffer never grows here: 150 bytes through an empty
    // 64-byte buffer go as 64, 64 and 22.
    std::size_t part = std::min(bytes.size(), capacity_);
    char* out = Room(part);
    std::memcpy(out, bytes.data(), part);
    used_ += part;
    bytes.remove_prefix(part);
  }
}

bool ByteSink::Flush() {
  if (used_ > 0 && !failed_) {
    failed_ = !destination_.Write({buffer_.get(), used_});
  }
  // Reset after a failure too, so that callers can go on filling the buffer.
  used_ = 0;
  return !failed_;
}

}  // namespace wordkit::formats

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/byte_source.h"

namespace wordkit::formats {

// Bytes held in memory, read as a file is.
class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::size_t> ReadAt(std::size_t offset, char* into, std::size_t room,
                                    std::string&) override {
    std::size_t got = offset >= bytes_.size() ? 0 : std::min(room, bytes_.size() - offset);
    std::memcpy(into, bytes_.data() + offset, got);
    return got;
  }

 private:
  std::string bytes_;
};

}  // namespace wordkit::formats

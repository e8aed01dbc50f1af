// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace wordkit::formats {

// Bytes read a piece at a time, from their start again as often as asked.
class ByteSource {
 public:
  // Reads up to `room` bytes from `offset` on into `into`: how many, 0 at the end, or nothing
  // after telling why in `failure`.
  virtual std::optional<std::size_t> ReadAt(std::size_t offset, char* into, std::size_t room,
                                            std::string& failure) = 0;

 protected:
  ~ByteSource() = default;
};

}  // namespace wordkit::formats

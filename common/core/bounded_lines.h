// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace wordkit {

// Cuts a byte stream into lines ended by '\n', in time that grows with the bytes and in memory
// bounded by the longest line it keeps. A line longer than `longestLine` bytes is dropped as it
// arrives, and told once, as soon as it is too long.
class BoundedLines {
 public:
  using LineSink = std::function<void(std::string_view line)>;
  using OverlongSink = std::function<void()>;

  BoundedLines(std::size_t longestLine, LineSink line, OverlongSink overlong);

  // Takes the next bytes; each whole line goes to the line sink without its '\n'.
  void Feed(std::string_view bytes);

  // The bytes of the line not yet ended (an overlong one keeps none).
  std::size_t Pending() const { return pending_.size(); }

 private:
  std::size_t longestLine_;
  LineSink line_;
  OverlongSink overlong_;
  std::string pending_;
  bool dropping_ = false;
};

}  // namespace wordkit

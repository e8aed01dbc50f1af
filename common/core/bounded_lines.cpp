// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bounded_lines.h"

#include <utility>

namespace wordkit {

BoundedLines::BoundedLines(std::size_t longestLine, LineSink line, OverlongSink overlong)
    : longestLine_(longestLine), line_(std::move(line)), overlong_(std::move(overlong)) {}

void BoundedLines::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    // Only the new bytes are searched: what is pending holds no line end.
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (!dropping_ && pending_.size() + piece.size() > longestLine_) {
      dropping_ = true;
      pending_.clear();
      pending_.shrink_to_fit();
      overlong_();
    }
    if (!dropping_) {
      if (end != std::string_view::npos && pending_.empty()) {
        line_(piece);  // the whole line in these bytes: not copied
      } else {
        pending_ += piece;
        if (end != std::string_view::npos) {
          line_(pending_);
          pending_.clear();
        }
      }
    }
    if (end == std::string_view::npos) {
      return;
    }
    dropping_ = false;
    bytes.remove_prefix(end + 1);
  }
}

}  // namespace wordkit

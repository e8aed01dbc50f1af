// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

class QString;

namespace wordkit {

// The panes of the status bar, left to right.
enum class StatusPane : std::size_t {
  SelectedWord,  // which word is selected
  WordCount,     // how many words the book holds
  Prompt,        // the prompt of the command under the pointer
};
inline constexpr std::size_t kStatusPaneCount = 3;

// The status bar panes that the view writes.
class StatusPanes {
 public:
  virtual ~StatusPanes() = default;
  virtual void SetPaneText(StatusPane pane, const QString& text) = 0;
};

}  // namespace wordkit

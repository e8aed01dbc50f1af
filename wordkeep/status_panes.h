#pragma once

class QString;

namespace wordkit {

// The status bar panes that the view writes: 0 the selected word, 1 the number of words.
class StatusPanes {
 public:
  virtual ~StatusPanes() = default;
  virtual void SetPaneText(int pane, const QString& text) = 0;
};

}  // namespace wordkit

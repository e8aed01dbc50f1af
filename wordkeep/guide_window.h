// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace wordkit {

// The kit's user guide, share/wordkit/help/guide.html, in a window of the editor's own (a
// text browser: no web engine).
class GuideWindow : public QDialog {
  Q_OBJECT

 public:
  explicit GuideWindow(QWidget* owner);

  // Where the guide is: share/wordkit/help beside the program's folder, installed and in the
  // build tree; empty when it is in neither.
  static QString GuidePath();
  // Shows the guide; false when it cannot be found.
  bool ShowGuide();
  QTextBrowser& Browser() const { return *browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/screen_geometry.h"

namespace wordkit {

// The character: a frameless tool window (no task-bar entry) showing backpic.png with its alpha,
// its pure green pixels outside the window so they are see-through and click-through. It stands
// on the work area's bottom edge under the position rule and slides sideways only when dragged.
// It turns mouse actions and keys into requests; the application acts on them.
class CFlashpalDlg : public QWidget {
  Q_OBJECT

 public:
  explicit CFlashpalDlg(CompanionSettings& settings);

  // Loads the picture by file name and sizes the window to it; false when no picture results,
  // and the window then has size 0 by 0.
  bool LoadPicture(const QString& fileName);
  PixelSize PictureSize() const { return {picture_.width(), picture_.height()}; }

  // Moves the window, the position rule deciding where it ends up.
  void MoveTo(ScreenPoint requested);
  // In or out of the band of windows kept above the others, without moving or activating it.
  void SetTopMost(bool topMost);

 signals:
  void commandRequested(int id);
  void contextMenuRequested(QPoint globalPosition);
  void endRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  CompanionSettings& settings_;
  QImage picture_;
  QImage surface_;  // the picture as shown, pure green made transparent
  bool dragging_ = false;
  QPoint grabbedAt_;  // where in the window the drag took hold
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/character_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "flashpal/companion_commands.h"
#include "flashpal/green_key.h"
#include "flashpal/logic/character_position.h"
#include "ui/pictures.h"
#include "ui/window_manager_hints.h"

namespace wordkit {

CFlashpalDlg::CFlashpalDlg(CompanionSettings& settings)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      settings_(settings) {
  setObjectName(QStringLiteral("characterWindow"));
  setWindowTitle(QStringLiteral("Flashpal"));
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::StrongFocus);
  resize(0, 0);
}

bool CFlashpalDlg::LoadPicture(const QString& fileName) {
  picture_ = LoadPictureFile(fileName);
  if (picture_.isNull()) {
    surface_ = QImage();
    clearMask();
    setFixedSize(0, 0);
    return false;
  }
  surface_ = KeyedSurface(picture_, palette().color(QPalette::Window));
  setFixedSize(picture_.size());
  setMask(OpaqueShape(surface_));
  return true;
}

void CFlashpalDlg::MoveTo(ScreenPoint requested) {
  const ScreenPoint placed = ApplyPositionRule(requested, {width(), height()}, settings_.workArea);
  settings_.characterPlace = placed;
  move(placed.x, placed.y);
  update();
}

void CFlashpalDlg::SetTopMost(bool topMost) {
  SetStaysOnTop(*this, topMost);
}

void CFlashpalDlg::paintEvent(QPaintEvent*) {
  if (settings_.characterHidden != 0) {
    hide();
    return;
  }
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, surface_);
}

void CFlashpalDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    grabbedAt_ = event->position().toPoint();
    // Raised, as a click on a caption raises a window, and with it the windows it owns: not
    // every window manager (icewm, fluxbox) raises a window for a click into it. In the band
    // kept above the others it stands above them already.
    if (!windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      raise();
    }
    activateWindow();
    setFocus();
  }
}

void CFlashpalDlg::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && (event->buttons() & Qt::LeftButton)) {
    const QPoint to = event->globalPosition().toPoint() - grabbedAt_;
    MoveTo({to.x(), to.y()});
  }
}

void CFlashpalDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
  }
}

void CFlashpalDlg::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit commandRequested(command::kPreviousWord);
  }
}

void CFlashpalDlg::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenuRequested(event->globalPos());
}

void CFlashpalDlg::keyPressEvent(QKeyEvent* event) {
  // A grade is one press: a held key repeats nothing of it.
  const bool grading = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                       event->matches(QKeySequence::Undo);
  if (grading && event->isAutoRepeat()) {
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Undo)) {
    emit commandRequested(command::kUndoGrade);
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_F11:
      emit commandRequested(command::kPreviousWord);
      break;
    case Qt::Key_Right:
    case Qt::Key_F12:
      emit commandRequested(command::kNextWord);
      break;
    case Qt::Key_Up:
      emit commandRequested(command::kGradeKnown);
      break;
    case Qt::Key_Down:
      emit commandRequested(command::kGradeForgotten);
      break;
    case Qt::Key_Space:
      emit commandRequested(command::kSpeakWord);
      break;
    case Qt::Key_Escape:
      emit endRequested();
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void CFlashpalDlg::closeEvent(QCloseEvent* event) {
  // Closed from outside (the window manager): the companion ends as with Esc.
  event->ignore();
  emit endRequested();
}

}  // namespace wordkit

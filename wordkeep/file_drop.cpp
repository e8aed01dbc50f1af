// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/file_drop.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace wordkit {

void FileDrop::Watch(QWidget& window) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
  for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
    field->installEventFilter(this);
  }
}

QStringList FileDrop::LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr || !data->hasUrls()) {
    return paths;
  }
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) {
      paths << url.toLocalFile();
    }
  }
  return paths;
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!LocalFiles(drag->mimeData()).isEmpty()) {
        drag->acceptProposedAction();
        return true;
      }
      break;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = LocalFiles(drop->mimeData());
      if (!paths.isEmpty()) {
        drop->acceptProposedAction();
        // After the drop has ended: the files' questions and dialogs must not hold up the
        // program the files came from.
        QTimer::singleShot(0, this, [this, paths] { emit dropped(paths); });
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace wordkit

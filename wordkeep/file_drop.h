// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

namespace wordkit {

// Takes files dropped on a window, its fields included (which would take a file's name as
// text), and hands their paths on.
class FileDrop : public QObject {
  Q_OBJECT

 public:
  explicit FileDrop(QObject* parent = nullptr) : QObject(parent) {}
  // The window and every field in it take dropped files from now on.
  void Watch(QWidget& window);

  // The local files of a drag, or none.
  static QStringList LocalFiles(const QMimeData* data);

 signals:
  void dropped(const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the companion's whole-program measurements: a bare Qt Widgets program of ours
// that shows one picture in a frameless window, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 2) {
    return 2;
  }
  QLabel window;
  window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  window.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
  window.adjustSize();
  window.show();
  return application.exec();
}

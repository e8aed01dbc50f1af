// SPDX-License-Identifier: GPL-3.0-or-later
// The fair yardstick of the companion's bubble: a bare Qt Widgets program of ours that shows a
// picture in a frameless window with one line of Japanese text under it, laid out before the
// window maps. Usage: bare_picture_text_window PICTURE
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 2) {
    return 2;
  }
  QWidget window;
  window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  window.setWindowTitle(QStringLiteral("bare picture and text window"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* picture = new QLabel;
  picture->setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
  layout->addWidget(picture);
  layout->addWidget(new QLabel(QStringLiteral("食べる")));
  window.adjustSize();
  window.show();
  return application.exec();
}

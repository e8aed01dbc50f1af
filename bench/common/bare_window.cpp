// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets program of ours: one window with one label, the yardstick against which
// the programs' start-up time and resident memory are measured.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("단어"));
  label.resize(520, 750);
  label.show();
  return QApplication::exec();
}

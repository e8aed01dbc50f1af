// SPDX-License-Identifier: GPL-3.0-or-later
// The fair yardstick of the editor's start-up and memory: a bare Qt Widgets window of ours that,
// as every window of the kit does, lays out text in Korean and Japanese before it maps (a label
// measured for its size), then shows it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("단어장의 단어수 : 3단어\n食べる たべる 먹다\nコーヒー 커피"));
  label.setWindowTitle(QStringLiteral("bare text window"));
  label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label.resize(label.sizeHint().expandedTo(QSize(520, 750)));  // the text is laid out here
  label.show();
  return QApplication::exec();
}

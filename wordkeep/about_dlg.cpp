// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/hanja_text.h"
#include "ui/qt_text.h"
#include "wordkeep/logic/wordkeep_texts.h"
#include "wordkeep/pictures.h"

namespace wordkit {

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Wordkeep 정보"));
  auto* icon = new QLabel;
  icon->setPixmap(WordkeepIcon().pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  for (const QString& line : {ToQString(kAboutVersionLine),
                              QStringLiteral("일본어 단어 암기장 - 단어를 적고 외우는 노트"),
                              QStringLiteral("Wordkit, 한국어 사용자를 위한 일본어 단어 도구"),
                              ToQString(kHanjaSourceCredit)}) {
    lines->addWidget(new QLabel(line));
  }
  auto* ok = new QPushButton(QStringLiteral("확인"));
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addLayout(lines, 1);
  row->addWidget(ok, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace wordkit

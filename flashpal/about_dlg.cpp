// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/hanja_text.h"
#include "flashpal/companion_pictures.h"
#include "ui/qt_text.h"
#include "wordkit_version.h"

namespace wordkit {

CompanionAboutBox::CompanionAboutBox(const QString& webAddress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Flashpal 정보"));
  auto* icon = new QLabel;
  icon->setPixmap(FlashpalIcon().pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  for (const QString& line : {QStringLiteral("Flashpal 버전 " WORDKIT_VERSION),
                              QStringLiteral("일어 한자 학습 - 바탕화면의 단어 친구"),
                              QStringLiteral("Wordkit, 한국어 사용자를 위한 일본어 단어 도구"),
                              ToQString(kHanjaSourceCredit)}) {
    lines->addWidget(new QLabel(line));
  }
  auto* ok = new QPushButton(QStringLiteral("확인"));
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { done(kOk); });
  auto* address = new QPushButton(webAddress);
  address->setObjectName(QStringLiteral("webAddressButton"));
  address->setAutoDefault(false);
  connect(address, &QPushButton::clicked, this, [this] { done(kWebAddress); });
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addLayout(lines, 1);
  row->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(address);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CompanionAboutBox::reject() {
  // The address button carries the cancel id: Esc and the close box open the page too.
  done(kWebAddress);
}

}  // namespace wordkit

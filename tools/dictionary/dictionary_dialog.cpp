// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/dictionary_dialog.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary/explorer.h"
#include "ui/enter_escape_discarder.h"
#include "ui/iconify_refusal.h"
#include "ui/window_manager_hints.h"

namespace wordkit {

DictionaryDialog::DictionaryDialog(bool endsOnClose)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      endsOnClose_(endsOnClose),
      explorer_(new CExplorer),
      close_(new QPushButton(kCloseText)) {
  setWindowTitle(kCaption);
  if (endsOnClose_) {
    // A closed window of the editor is never shown again, so it goes with its web page
    // instead of lingering hidden.
    setAttribute(Qt::WA_DeleteOnClose);
  }
  explorer_->setObjectName(QStringLiteral("explorer"));
  close_->setObjectName(QStringLiteral("closeButton"));
  close_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size window around the browser
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(2);
  layout->addWidget(explorer_);
  layout->addWidget(close_);
  connect(close_, &QPushButton::clicked, this, &DictionaryDialog::OnCloseButton);
  new EnterEscapeDiscarder(this);
  // The owner's task-bar button stands for it; the companion's character has none, so none of
  // its windows is ever left iconified.
  KeepOutOfTaskBar(*this);
  RefuseIconify(*this, !endsOnClose_);
}

void DictionaryDialog::OnCloseButton() {
  closingByButton_ = true;
  close();
  closingByButton_ = false;
}

void DictionaryDialog::KeepAbove(QWindow* owner) {
  owner_ = owner;
  if (owner_ != nullptr) {
    winId();
    windowHandle()->setTransientParent(owner_);
  }
}

bool DictionaryDialog::event(QEvent* event) {
  // A window made anew has lost its transient parent; it must have it again before it maps.
  if (event->type() == QEvent::WinIdChange && owner_ != nullptr && windowHandle() != nullptr) {
    windowHandle()->setTransientParent(owner_);
  }
  return QDialog::event(event);
}

void DictionaryDialog::closeEvent(QCloseEvent* event) {
  // Reported before the window goes, so that the report names a window the owner knows.
  emit closedByUser(closingByButton_);
  QDialog::closeEvent(event);
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWindow>

class QPushButton;

namespace wordkit {

class CExplorer;

// One dictionary window of the helper: the browser control and one close button. Enter and
// Esc never close it. With `endsOnClose` the close button and the caption's close box end
// the window (the editor's); otherwise both only hide it (the companion's).
class DictionaryDialog : public QDialog {
  Q_OBJECT

 public:
  inline static const QString kCaption = QStringLiteral("Naver 사전");
  inline static const QString kCloseText = QStringLiteral("네이버 사전 닫기");

  explicit DictionaryDialog(bool endsOnClose);

  CExplorer& Explorer() const { return *explorer_; }
  QPushButton& CloseButton() const { return *close_; }
  bool EndsOnClose() const { return endsOnClose_; }
  // Keeps the window above the owner's window (of this or another process), also when the web
  // view has the window made anew for its drawing surface. Nothing for no owner.
  void KeepAbove(QWindow* owner);

 signals:
  // The user closed the window with its close button (true) or its caption's close box.
  void closedByUser(bool byCloseButton);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void OnCloseButton();

  bool endsOnClose_;
  bool closingByButton_ = false;
  QPointer<QWindow> owner_;
  CExplorer* explorer_;
  QPushButton* close_;
};

}  // namespace wordkit

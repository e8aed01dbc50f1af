#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace wordkit {

class CExplorer;

// The dictionary window: the browser control and one close button, in front of its owner.
// Enter and Esc never close it. The editor's close button destroys the window; the
// companion's only hides it, after telling its owner.
class CWebBrowser : public QDialog {
  Q_OBJECT

 public:
  enum class CloseButton { DestroysWindow, HidesWindow };

  inline static const QString kCaption = QStringLiteral("Naver 사전");
  inline static const QString kCloseText = QStringLiteral("네이버 사전 닫기");
  static constexpr int kBrowserWidth = 430;
  static constexpr int kBrowserHeight = 555;

  CWebBrowser(QWidget* owner, CloseButton closeButton);

  // A new window, shown at its owner's top-left corner, its browser sized and sent to the
  // dictionary's start page. Each call makes another window.
  static CWebBrowser* OpenDictionary(QWidget* owner, CloseButton closeButton);

  void Navigate(const QString& address);
  CExplorer& Explorer() const { return *explorer_; }
  QPushButton& CloseButtonWidget() const { return *close_; }

 signals:
  void closeButtonPressed();

 private:
  void OnCloseButton();

  CloseButton closeButton_;
  CExplorer* explorer_;
  QPushButton* close_;
};

}  // namespace wordkit

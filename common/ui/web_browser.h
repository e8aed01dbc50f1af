// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include "ui/dictionary_host.h"

class QWidget;

namespace wordkit {

class Prompts;

// The program's handle on one dictionary window, which the dictionary helper
// (wordkit-dictionary) shows: the browser control and one close button, above its owner's
// window, at 430 x 555 browser pixels. Enter and Esc never close it. The editor's close button
// ends the window, and the handle with it; the companion's only hides it, after telling the
// owner through closeButtonPressed. The handle goes when its window is gone for good: when it
// ends, when its owner's window goes, or when the helper dies.
class CWebBrowser : public DictionaryWindowHandle {
  Q_OBJECT

 public:
  enum class CloseButton { DestroysWindow, HidesWindow };

  inline static const QString kCaption = QStringLiteral("Naver 사전");
  inline static const QString kCloseText = QStringLiteral("네이버 사전 닫기");
  static constexpr int kBrowserWidth = 430;
  static constexpr int kBrowserHeight = 555;

  // A new window, shown at its owner's top-left corner, its browser sized and sent to the
  // dictionary's start page. Each call makes another window. When the helper cannot be
  // started, the user is told (through `prompts`, or a message box when none is given) and
  // nothing is returned.
  // With `keepClear` (frames on the screen), it stands beside them where the work area has
  // room, instead of at the owner's corner.
  static CWebBrowser* OpenDictionary(QWidget* owner, CloseButton closeButton,
                                     Prompts* prompts = nullptr,
                                     const QList<QRect>& keepClear = {});

  ~CWebBrowser() override;

  void Navigate(const QString& address);
  CloseButton Mode() const { return closeButton_; }

  // For checks of what a user sees: asks the helper to describe the window, or to do to it
  // what a user does (dictionary_protocol's "press" kinds); the answer comes as described().
  void RequestDescription();
  void Press(const QString& what);
  const QJsonObject& Description() const { return description_; }

 signals:
  void closeButtonPressed();
  // The user closed the window, with its close button or its caption's close box; comes after
  // closeButtonPressed, and also when the window only hides.
  void closedByUser();
  // The window shows the page of the address.
  void pageShown(const QString& address);
  void described();

 private:
  CWebBrowser(DictionaryHost& host, CloseButton closeButton);
  void OnReport(const QJsonObject& report) override;

  DictionaryHost& host_;
  int window_;
  CloseButton closeButton_;
  QJsonObject description_;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace wordkit {

// The browser control of a dictionary window: a web view that is sized in pixels and sent to
// an address. When the address cannot be reached, a plain message takes the page's place, so
// the user is not left with an empty or foreign error page.
class CExplorer : public QWidget {
  Q_OBJECT

 public:
  explicit CExplorer(QWidget* parent = nullptr);

  void SetWidth(int pixels);
  void SetHeight(int pixels);
  void Navigate(const QString& address);

  QWebEngineView* WebView() const { return web_; }
  // The message shown in place of the page, or nothing while the page is shown.
  QString UnreachableMessage() const;

 signals:
  void pageShown(const QString& address);
  void pageUnreachable(const QString& address);

 private:
  void OnLoadingChanged(const QWebEngineLoadingInfo& loading);
  void ShowUnreachable(const QString& reason);

  QStackedLayout* stack_;
  QWebEngineView* web_;
  QLabel* unreachable_;
  QUrl requested_;
};

}  // namespace wordkit

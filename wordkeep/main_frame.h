// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <utility>

#include "wordkeep/status_panes.h"

class QLabel;
class QMenu;
class QToolBar;

namespace wordkit {

struct CommandEntry;
class FilterField;
class StatusPaneRow;

// The editor's main window: menu, accelerators, a dockable toolbar, the status bar with the
// view's two panes and the prompt pane, and a title that never names a file. Each command is
// an action carrying its number; a command that nobody handles stays disabled.
class CMainFrame : public QMainWindow, public StatusPanes {
  Q_OBJECT

 public:
  // `beforeBars` runs once the window exists, unmapped, and before its menus and bars are
  // built: a window shown there is already one of this window's own, and comes up sooner.
  explicit CMainFrame(const std::function<void(QWidget& frame)>& beforeBars = nullptr);

  QAction* Command(int id) const;
  // Gives a command its handler, which enables it.
  void Route(int id, std::function<void()> handler);
  // The command's menu text in place of its own, shown as it is (no mnemonic, control
  // characters as their pictures), with the command's accelerator after it.
  void ShowCommandText(int id, const QString& text);

  void SetPaneText(StatusPane pane, const QString& text) override;
  QString PaneText(StatusPane pane) const;
  QToolBar& ToolBar() const { return *toolbar_; }
  // The filter field at the end of the toolbar.
  FilterField& Filter() const { return *filter_; }

  // Asked whenever the window is to close (File Exit, its close box, the window manager's
  // close); false keeps it open.
  void SetCloseCheck(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }

  // The Recent File entries of the File menu, newest first.
  void ShowRecentFiles(const QStringList& paths);
  // The window's icon and the desktop theme's pictures, once the window has shown its first
  // picture: the icon's largest sizes are the biggest drawing of the start-up, the first
  // look-up in the theme reads the theme's whole index, and neither shows before the window.
  void ShowLatePictures();

 signals:
  void recentFileChosen(const QString& path);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* MakeAction(const CommandEntry& entry);
  void CreateMenus();
  void CreateToolbar();
  void CreateStatusBar();
  void CreateLockIndicators(StatusPaneRow& row);
  void ShowThemePictures();  // the desktop theme's, in place of the own ones it has

  std::function<bool()> mayClose_;
  std::map<int, QAction*> actions_;
  std::array<QAction*, 4> recent_{};
  QToolBar* toolbar_ = nullptr;
  FilterField* filter_ = nullptr;
  QLabel& Pane(StatusPane pane) const { return *panes_.at(static_cast<std::size_t>(pane)); }

  std::array<QLabel*, kStatusPaneCount> panes_{};
};

}  // namespace wordkit

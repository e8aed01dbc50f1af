// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <string_view>
#include <utility>

#include "ui/menu_order.h"
#include "ui/qt_text.h"
#include "wordkeep/command_table.h"
#include "wordkeep/commands.h"
#include "wordkeep/filter_field.h"
#include "wordkeep/lock_keys.h"
#include "wordkeep/logic/wordkeep_texts.h"
#include "wordkeep/pictures.h"
#include "wordkeep/status_pane_row.h"

namespace wordkit {
namespace {

// How often the lock keys' lights are read: the keys may change in any window.
constexpr int kLockKeyPollMs = 300;

// Each control character as its visible picture: a line break would cut the menu entry and a
// tab would start its shortcut column.
QString WithVisibleControls(QString text) {
  for (QChar& letter : text) {
    const char16_t unit = letter.unicode();
    if (unit < 0x20) {
      letter = QChar(static_cast<char16_t>(0x2400 + unit));  // U+2400 ... U+241F
    } else if (unit == 0x7F) {
      letter = QChar(u'\u2421');
    } else if (unit == 0x85 || unit == 0x2028 || unit == 0x2029) {
      letter = QChar(u'\u2424');  // the breaks of other systems
    } else if (unit >= 0x80 && unit < 0xA0) {
      letter = QChar(u'\uFFFD');
    }
  }
  return text;
}

// A recent file's menu text: its number, then its path with the middle left out where it is
// wider than the menu should grow, '&' doubled so that it is no mnemonic.
QString RecentFileText(std::size_t number, const QString& path, const QWidget& window) {
  const QFontMetrics metrics(QApplication::font("QMenu"));
  int widest = 60 * metrics.averageCharWidth();
  if (const QScreen* screen = window.screen()) {
    widest = std::min(widest, screen->availableGeometry().width() / 2);
  }
  const QString shown = metrics.elidedText(WithVisibleControls(QDir::toNativeSeparators(path)),
                                           Qt::ElideMiddle, widest);
  return QStringLiteral("&%1 %2").arg(number).arg(
      QString(shown).replace(u'&', QStringLiteral("&&")));
}

}  // namespace

CMainFrame::CMainFrame(const std::function<void(QWidget& frame)>& beforeBars) {
  setWindowTitle(ToQString(kFrameTitle));
  if (beforeBars) {
    winId();
    beforeBars(*this);
  }
  for (const CommandEntry& entry : Commands()) {
    actions_[entry.id] = MakeAction(entry);
  }
  // The status bar first: its texts wait for the fonts.
  CreateStatusBar();
  CreateMenus();
  CreateToolbar();
  Route(command::kAppExit, [this] { close(); });
  const std::array<std::pair<int, QWidget*>, 2> bars{
      {{command::kViewToolbar, toolbar_}, {command::kViewStatusBar, statusBar()}}};
  for (const auto& [id, bar] : bars) {
    QAction* toggle = Command(id);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setEnabled(true);
    connect(toggle, &QAction::triggered, bar, &QWidget::setVisible);
  }
  // The window's own bar menu can hide the toolbar too; the View menu shows it either way.
  connect(toolbar_->toggleViewAction(), &QAction::toggled, Command(command::kViewToolbar),
          &QAction::setChecked);
  ShowRecentFiles({});
}

QAction* CMainFrame::MakeAction(const CommandEntry& entry) {
  QAction* action = MakeCommandAction(entry, ToolbarPicture(entry.id), this);
  action->setEnabled(false);  // until someone handles it
  addAction(action);          // the accelerators work also for commands missing from the menu
  return action;
}

void CMainFrame::ShowLatePictures() {
  setWindowIcon(WordkeepIcon());
  ShowThemePictures();
}

void CMainFrame::ShowThemePictures() {
  for (const CommandEntry& entry : Commands()) {
    if (!entry.themeIcon.empty()) {
      QAction* action = Command(entry.id);
      action->setIcon(CommandPicture(entry, action->icon()));
    }
  }
}

QAction* CMainFrame::Command(int id) const {
  auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::Route(int id, std::function<void()> handler) {
  QAction* action = Command(id);
  connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  action->setEnabled(true);
}

void CMainFrame::ShowCommandText(int id, const QString& text) {
  QAction* action = Command(id);
  const QString accelerator = action->text().section(u'\t', 1);
  QString shown = WithVisibleControls(text).replace(u'&', QStringLiteral("&&"));
  action->setText(accelerator.isEmpty() ? shown : shown + u'\t' + accelerator);
}

void CMainFrame::CreateMenus() {
  for (const MenuEntry& popup : MenuBar()) {
    QMenu* menu = menuBar()->addMenu(ToQString(popup.title));
    for (int id : popup.items) {
      if (id == 0) {
        menu->addSeparator();
        continue;
      }
      menu->addAction(Command(id));
      if (id == command::kRecentFileFirst) {
        recent_[0] = Command(id);
        for (std::size_t i = 1; i < recent_.size(); ++i) {
          recent_[i] = new QAction(this);
          recent_[i]->setData(command::kRecentFileFirst + static_cast<int>(i));
          recent_[i]->setStatusTip(recent_[0]->statusTip());
          menu->addAction(recent_[i]);
        }
      }
    }
    KeepClosingItemLast(*menu, command::kAppExit);
  }
  for (QAction* entry : recent_) {
    connect(entry, &QAction::triggered, this,
            [this, entry] { emit recentFileChosen(entry->property("path").toString()); });
  }
}

void CMainFrame::ShowRecentFiles(const QStringList& paths) {
  for (std::size_t i = 0; i < recent_.size(); ++i) {
    QAction* entry = recent_[i];
    const bool used = static_cast<qsizetype>(i) < paths.size();
    const QString path = used ? paths[static_cast<qsizetype>(i)] : QString();
    entry->setProperty("path", path);
    entry->setText(used ? RecentFileText(i + 1, path, *this) : QStringLiteral("Recent File"));
    entry->setEnabled(used);
    entry->setVisible(used || i == 0);  // an empty list shows one grayed "Recent File"
  }
}

void CMainFrame::CreateToolbar() {
  toolbar_ = addToolBar(QStringLiteral("Standard"));
  toolbar_->setObjectName(QStringLiteral("standardToolbar"));
  toolbar_->setIconSize(QSize(16, 15));
  toolbar_->setMovable(true);
  toolbar_->setFloatable(true);
  toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
  for (int id : ToolbarButtons()) {
    if (id == 0) {
      toolbar_->addSeparator();
    } else {
      toolbar_->addAction(Command(id));
    }
  }
  toolbar_->addSeparator();
  filter_ = new FilterField(toolbar_);
  toolbar_->addWidget(filter_);
}

void CMainFrame::CreateStatusBar() {
  struct PaneStart {
    StatusPane pane;
    const char* objectName;
    std::u16string_view text;  // its trailing blanks set the width the pane keeps
  };
  const std::array<PaneStart, kStatusPaneCount> starts{{
      {StatusPane::SelectedWord, "selectedWordPane", kSelectedPaneStart},
      {StatusPane::WordCount, "wordCountPane", kCountPaneStart},
      {StatusPane::Prompt, "promptPane", kIdlePrompt},
  }};
  auto* row = new StatusPaneRow;
  row->setObjectName(QStringLiteral("statusPanes"));
  for (const PaneStart& start : starts) {
    // The prompt pane takes what is left: a prompt too long for it reads across the bar (see
    // event()).
    const bool prompt = start.pane == StatusPane::Prompt;
    QLabel* label = prompt ? new QLabel(ToQString(start.text))
                           : new StatusPaneLabel(ToQString(start.text), ToQString(start.text));
    label->setObjectName(QString::fromLatin1(start.objectName));
    row->AddPane(*label, prompt);
    panes_.at(static_cast<std::size_t>(start.pane)) = label;
  }
  CreateLockIndicators(*row);
  statusBar()->addWidget(row, 1);
}

void CMainFrame::CreateLockIndicators(StatusPaneRow& row) {
  // Panes 3 to 5: the name of each lock key while it is on, empty while it is off.
  struct Indicator {
    const char* objectName;
    const char* text;
    bool LockKeys::*on;
  };
  static constexpr std::array<Indicator, 3> kIndicators{{
      {"capsLockPane", "CAP", &LockKeys::caps},
      {"numLockPane", "NUM", &LockKeys::num},
      {"scrollLockPane", "SCRL", &LockKeys::scroll},
  }};
  std::array<QLabel*, 3> labels{};
  for (std::size_t i = 0; i < kIndicators.size(); ++i) {
    auto* label = new StatusPaneLabel(QString::fromLatin1(kIndicators[i].text), QString());
    label->setObjectName(QString::fromLatin1(kIndicators[i].objectName));
    label->setAlignment(Qt::AlignCenter);
    row.AddPane(*label);
    labels[i] = label;
  }
  auto update = [labels] {
    const LockKeys keys = ReadLockKeys();
    for (std::size_t i = 0; i < kIndicators.size(); ++i) {
      labels[i]->setText(keys.*(kIndicators[i].on) ? QString::fromLatin1(kIndicators[i].text)
                                                   : QString());
    }
  };
  update();
  auto* timer = new QTimer(this);
  timer->setObjectName(QStringLiteral("lockKeyTimer"));
  connect(timer, &QTimer::timeout, this, update);
  timer->start(kLockKeyPollMs);
}

void CMainFrame::SetPaneText(StatusPane pane, const QString& text) {
  // The label repaints itself as soon as control returns to the event loop, before any
  // message box or file dialog that follows can hide the change.
  Pane(pane).setText(text);
}

QString CMainFrame::PaneText(StatusPane pane) const {
  return Pane(pane).text();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (mayClose_ && !mayClose_()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

bool CMainFrame::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // Prompts go to their own pane, never over the view's two.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    QLabel& prompt = Pane(StatusPane::Prompt);
    prompt.setText(tip.isEmpty() ? ToQString(kIdlePrompt) : tip);
    // A prompt longer than its pane reads whole across the bar for as long as it is up, as the
    // view's panes do not change meanwhile.
    if (!tip.isEmpty() &&
        prompt.fontMetrics().horizontalAdvance(tip) > prompt.contentsRect().width()) {
      statusBar()->showMessage(tip);
    } else {
      statusBar()->clearMessage();
    }
    return true;
  }
  return QMainWindow::event(event);
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/helper_session.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>

#include "dictionary/dictionary_dialog.h"
#include "dictionary/explorer.h"
#include "dictionary/window_placement.h"
#include "ui/dictionary_protocol.h"

namespace wordkit {

namespace protocol = dictionary_protocol;

namespace {

constexpr int kBrowserWidth = 430;
constexpr int kBrowserHeight = 555;

void ClickKeys(QWidget* target) {
  if (target == nullptr) {
    return;
  }
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
  }
}

}  // namespace

HelperSession::HelperSession(ReportSink report)
    : report_(std::move(report)),
      lines_(
          protocol::kLongestRequestLine,
          [this](std::string_view line) {
            Handle(protocol::DecodeLine(
                QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size()))));
          },
          [this] {
            Report({{protocol::kMessage, protocol::kError},
                    {protocol::kReason, protocol::kLineTooLong}});
          }) {}

HelperSession::~HelperSession() {
  for (const QPointer<DictionaryDialog>& dialog : std::as_const(windows_)) {
    delete dialog.data();
  }
  qDeleteAll(owners_);
}

void HelperSession::Receive(const QByteArray& bytes) {
  lines_.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void HelperSession::Handle(const QJsonObject& request) {
  const QString message = request.value(protocol::kMessage).toString();
  const int window = request.value(protocol::kWindow).toInt();
  if (message == protocol::kOpen) {
    Open(window, request);
    return;
  }
  DictionaryDialog* dialog = windows_.value(window);
  if (dialog == nullptr) {
    return;
  }
  if (message == protocol::kNavigate) {
    dialog->Explorer().Navigate(request.value(protocol::kAddress).toString());
  } else if (message == protocol::kClose) {
    windows_.remove(window);
    delete dialog;
  } else if (message == protocol::kDescribe) {
    Describe(window, *dialog);
  } else if (message == protocol::kPress) {
    Press(*dialog, request.value(protocol::kWhat).toString());
  }
}

void HelperSession::Open(int window, const QJsonObject& request) {
  if (windows_.contains(window)) {
    return;
  }
  const bool ends = request.value(protocol::kCloseMode).toString() == protocol::kDestroys;
  auto* dialog = new DictionaryDialog(ends);
  const int earlier = static_cast<int>(windows_.size());
  windows_.insert(window, dialog);
  connect(dialog, &DictionaryDialog::closedByUser, this, [this, window, ends](bool byButton) {
    if (ends) {
      windows_.remove(window);
    }
    Report({{protocol::kMessage, protocol::kClosed},
            {protocol::kWindow, window},
            {protocol::kBy, byButton ? protocol::kCloseButton : protocol::kCloseBox},
            {protocol::kEnded, ends}});
  });
  connect(&dialog->Explorer(), &CExplorer::pageShown, this, [this, window](const QString& address) {
    Report({{protocol::kMessage, protocol::kShown},
            {protocol::kWindow, window},
            {protocol::kAddress, address}});
  });
  if (request.contains(protocol::kX)) {
    dialog->move(request.value(protocol::kX).toInt(), request.value(protocol::kY).toInt());
  }
  // Above its owner's window, across the two processes.
  const auto ownerId = static_cast<qulonglong>(request.value(protocol::kOwnerWindowId).toDouble());
  dialog->KeepAbove(OwnerWindow(ownerId));
  dialog->show();
  dialog->Explorer().SetWidth(kBrowserWidth);
  dialog->Explorer().SetHeight(kBrowserHeight);
  if (request.contains(protocol::kX)) {
    QList<QRect> keepClear;
    for (const QJsonValue& frame : request.value(protocol::kKeepClear).toArray()) {
      const QJsonArray edges = frame.toArray();
      keepClear << QRect(edges.at(0).toInt(), edges.at(1).toInt(), edges.at(2).toInt(),
                         edges.at(3).toInt());
    }
    QPointer<DictionaryDialog> shrunk(dialog);
    PlaceDictionaryWindow(
        *dialog, QPoint(request.value(protocol::kX).toInt(), request.value(protocol::kY).toInt()),
        earlier, keepClear, [shrunk](QSize excess) {
          // The browser gives up what does not fit on the screen; the window follows it.
          if (shrunk != nullptr) {
            CExplorer& explorer = shrunk->Explorer();
            explorer.SetWidth(std::max(explorer.width() - excess.width(), 100));
            explorer.SetHeight(std::max(explorer.height() - excess.height(), 100));
          }
        });
  }
  dialog->Explorer().Navigate(request.value(protocol::kAddress).toString());
}

QWindow* HelperSession::OwnerWindow(qulonglong id) {
  // Only the X11 platform knows windows of other processes.
  if (id == 0 || QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return nullptr;
  }
  QWindow*& owner = owners_[id];
  if (owner == nullptr) {
    owner = QWindow::fromWinId(static_cast<WId>(id));
  }
  return owner;
}

void HelperSession::Press(DictionaryDialog& dialog, const QString& what) {
  if (what == protocol::kCloseButton) {
    dialog.CloseButton().click();
  } else if (what == protocol::kCloseBox) {
    dialog.close();
  } else if (what == protocol::kEnterAndEscape) {
    ClickKeys(&dialog.CloseButton());
    ClickKeys(dialog.Explorer().WebView()->focusProxy());
  }
}

void HelperSession::Describe(int window, const DictionaryDialog& dialog) {
  const QRect button = dialog.CloseButton().geometry();
  Report({{protocol::kMessage, protocol::kDescribed},
          {protocol::kWindow, window},
          {protocol::kVisible, dialog.isVisible()},
          {protocol::kTitle, dialog.windowTitle()},
          {protocol::kCloseText, dialog.CloseButton().text()},
          {protocol::kBrowserWidth, dialog.Explorer().width()},
          {protocol::kBrowserHeight, dialog.Explorer().height()},
          {protocol::kButtonInside, dialog.rect().contains(button)},
          {protocol::kUnreachable, dialog.Explorer().UnreachableMessage()}});
}

void HelperSession::Report(QJsonObject message) {
  report_(protocol::EncodeLine(message));
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
// dictionary_owner [X Y [COUNT [keep-clear]]]: a program that opens COUNT dictionary windows (1
// unless given) from its window, placed at X, Y when given, and then only waits: the helper's
// owner in the tests that kill an owner and place the windows. With keep-clear the windows are
// to leave the owner's window clear, as the companion's leave its character. Once the first window
// shows its page it prints "helper <process id>".
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

#include "ui/dictionary_host.h"
#include "ui/web_browser.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget owner;
  owner.setWindowTitle(QStringLiteral("dictionary owner"));
  owner.resize(300, 200);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() >= 3) {
    owner.move(arguments[1].toInt(), arguments[2].toInt());
  }
  const int count = arguments.size() >= 4 ? arguments[3].toInt() : 1;
  const bool keepClear = arguments.size() >= 5 && arguments[4] == QStringLiteral("keep-clear");
  owner.show();
  // Opened once the window manager has placed the owner (a reparenting one shows a window only
  // once it stands in its frame), so that its place is the one asked.
  const QDeadlineTimer limit(std::chrono::seconds(30));
  while (!owner.windowHandle()->isExposed() && !limit.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  wordkit::CWebBrowser* window = nullptr;
  for (int i = 0; i < count; ++i) {
    wordkit::CWebBrowser* opened = wordkit::CWebBrowser::OpenDictionary(
        &owner, wordkit::CWebBrowser::CloseButton::HidesWindow, nullptr,
        keepClear ? QList<QRect>{owner.frameGeometry()} : QList<QRect>{});
    if (opened == nullptr) {
      return 1;
    }
    window = window != nullptr ? window : opened;
  }
  QObject::connect(window, &wordkit::CWebBrowser::pageShown, [&owner] {
    std::printf("helper %lld\n",
                static_cast<long long>(wordkit::DictionaryHost::Of(owner).HelperProcessId()));
    std::fflush(stdout);
  });
  return QApplication::exec();
}

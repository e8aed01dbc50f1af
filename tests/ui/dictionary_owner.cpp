// SPDX-License-Identifier: GPL-3.0-or-later
// A program that opens one dictionary window and then only waits: the helper's owner in the
// test that kills an owner. Once the window shows its page it prints "helper <process id>".
#include <QApplication>
#include <QWidget>

#include <cstdio>

#include "ui/dictionary_host.h"
#include "ui/web_browser.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget owner;
  owner.setWindowTitle(QStringLiteral("dictionary owner"));
  owner.resize(300, 200);
  owner.show();
  wordkit::CWebBrowser* window =
      wordkit::CWebBrowser::OpenDictionary(&owner, wordkit::CWebBrowser::CloseButton::HidesWindow);
  if (window == nullptr) {
    return 1;
  }
  QObject::connect(window, &wordkit::CWebBrowser::pageShown, [&owner] {
    std::printf("helper %lld\n",
                static_cast<long long>(wordkit::DictionaryHost::Of(owner).HelperProcessId()));
    std::fflush(stdout);
  });
  return QApplication::exec();
}

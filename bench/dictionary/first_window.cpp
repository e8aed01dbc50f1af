// SPDX-License-Identifier: GPL-3.0-or-later
// first_window: the time from opening the first dictionary window of a fresh program (which
// starts the helper) until the window shows the start page of a loopback dictionary service.
// Prints "first dictionary window <ms> ms".
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "core/dictionary_address.h"
#include "tests/support/loopback_http_server.h"
#include "ui/web_browser.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  wordkit::test_support::LoopbackHttpServer server;
  qputenv(wordkit::kDictionaryBaseVariable, server.BaseUrl().toUtf8());
  QWidget owner;
  owner.show();
  QElapsedTimer clock;
  clock.start();
  wordkit::CWebBrowser* window = wordkit::CWebBrowser::OpenDictionary(
      &owner, wordkit::CWebBrowser::CloseButton::DestroysWindow);
  if (window == nullptr) {
    return 1;
  }
  QObject::connect(window, &wordkit::CWebBrowser::pageShown, [&clock] {
    std::printf("first dictionary window %.1f ms\n",
                static_cast<double>(clock.nsecsElapsed()) / 1e6);
    QCoreApplication::quit();
  });
  // A helper that never shows the page fails this run instead of holding up the measurement.
  QTimer::singleShot(30'000, [] {
    std::fprintf(stderr, "the start page did not show within 30 s\n");
    QCoreApplication::exit(1);
  });
  return QApplication::exec();
}

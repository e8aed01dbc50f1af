// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/dictionary_window.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include "flashpal/logic/dictionary_state.h"
#include "ui/web_browser.h"

namespace wordkit {

CompanionDictionaryWindow* CompanionDictionaryWindow::Open(QWidget* owner,
                                                           CompanionSettings& settings,
                                                           ProfileStore& profile,
                                                           Prompts& prompts) {
  // Beside the character and its bubble, so that it covers neither: a right click on the
  // character is to reach the character.
  QList<QRect> companion;
  if (owner != nullptr && owner->isVisible()) {
    companion << owner->frameGeometry();
    for (QWidget* window : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (window->isWindow() && window->isVisible() && window->windowType() == Qt::Tool) {
        companion << window->frameGeometry();  // the bubble
      }
    }
  }
  CWebBrowser* browser = CWebBrowser::OpenDictionary(owner, CWebBrowser::CloseButton::HidesWindow,
                                                     &prompts, companion);
  if (browser == nullptr) {
    return nullptr;
  }
  auto* window = new CompanionDictionaryWindow(*browser, settings);
  DictionaryWindowCreated(settings, profile);
  DictionaryWindowOpened(settings, window->anchor_);
  return window;
}

CompanionDictionaryWindow::CompanionDictionaryWindow(CWebBrowser& browser,
                                                     CompanionSettings& settings)
    : QObject(&browser), browser_(browser), settings_(settings) {
  // The close button and the close box both hide the window and end the look-ups.
  connect(&browser_, &CWebBrowser::closedByUser, this,
          [this] { DictionaryWindowClosed(settings_); });
}

void CompanionDictionaryWindow::Navigate(const std::string& address) {
  browser_.Navigate(QString::fromStdString(address));
}

}  // namespace wordkit

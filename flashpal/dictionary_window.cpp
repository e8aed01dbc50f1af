#include "flashpal/dictionary_window.h"

#include <QString>

#include "flashpal/logic/dictionary_state.h"
#include "ui/web_browser.h"

namespace wordkit {

CompanionDictionaryWindow& CompanionDictionaryWindow::Open(QWidget* owner,
                                                           CompanionSettings& settings,
                                                           ProfileStore& profile) {
  CWebBrowser* browser = CWebBrowser::OpenDictionary(owner, CWebBrowser::CloseButton::HidesWindow);
  auto* window = new CompanionDictionaryWindow(*browser, settings);
  DictionaryWindowCreated(settings, profile);
  DictionaryWindowOpened(settings, window->anchor_);
  return *window;
}

CompanionDictionaryWindow::CompanionDictionaryWindow(CWebBrowser& browser,
                                                     CompanionSettings& settings)
    : QObject(&browser), browser_(browser), settings_(settings) {
  // The close button accepts the dialog, the close box and Esc reject it: both end the look-ups.
  connect(&browser_, &QDialog::finished, this, [this] { DictionaryWindowClosed(settings_); });
}

void CompanionDictionaryWindow::Navigate(const std::string& address) {
  browser_.Navigate(QString::fromStdString(address));
}

}  // namespace wordkit

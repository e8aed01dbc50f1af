// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <string>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/dictionary_window_ref.h"
#include "seams/profile_store.h"
#include "seams/prompts.h"

class QWidget;

namespace wordkit {

class CWebBrowser;

// The companion's side of a dictionary window: it opens a CWebBrowser whose close button only
// hides it, reads Talk/WebFind again as the window is created, takes the timed look-ups while it
// is the window opened last, and marks the dictionary closed when its close button or close box
// is used. It lives exactly as long as its browser window's handle, as a child of it: when
// the dictionary helper dies, the handle goes and every reference to the window goes empty.
class CompanionDictionaryWindow final : public QObject, public DictionaryNavigator {
  Q_OBJECT

 public:
  // One more dictionary window, owned by owner (the character window), shown at its start page;
  // nothing when the dictionary helper cannot be started (the user has been told through
  // prompts).
  static CompanionDictionaryWindow* Open(QWidget* owner, CompanionSettings& settings,
                                         ProfileStore& profile, Prompts& prompts);

  void Navigate(const std::string& address) override;
  CWebBrowser& Browser() const { return browser_; }

 private:
  CompanionDictionaryWindow(CWebBrowser& browser, CompanionSettings& settings);

  CWebBrowser& browser_;
  CompanionSettings& settings_;
  DictionaryWindowAnchor anchor_{*this};  // last: every reference goes empty first
};

}  // namespace wordkit

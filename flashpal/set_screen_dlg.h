// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

namespace wordkit {

struct CompanionSettings;
class ProfileStore;
class Prompts;

// The bubble's placement and transparency dialog: seven places to choose from (none chosen when
// it opens) and the transparency 0 to 255, showing settings.alpha. OK checks the transparency and
// stays open with a message while it is refused; otherwise it stores alpha, the random flag and
// the place in the settings and the profile, and closes. Esc and the close box cancel and change
// nothing. After OK the caller moves the bubble to settings.bubbleRect and applies the opacity.
class CSetScreen : public QDialog {
  Q_OBJECT

 public:
  // Control ids, also the object names of the controls; the places' ids are PlacementChoice's.
  enum Control { kOk = 1, kTransparencyField = 1019 };

  CSetScreen(CompanionSettings& settings, ProfileStore& profile, Prompts& prompts, QWidget* parent);

  void accept() override;

 private:
  int CheckedPlace() const;

  CompanionSettings& settings_;
  ProfileStore& profile_;
  Prompts& prompts_;
  QLineEdit* field_ = nullptr;
};

}  // namespace wordkit

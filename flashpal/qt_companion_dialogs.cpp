#include "flashpal/qt_companion_dialogs.h"

namespace wordkit {

// PROVISIONAL until the dialogs land
bool QtCompanionDialogs::RunPlacement(CompanionSettings&, ProfileStore&, RandomSource&, QWidget*) {
  return false;
}

std::optional<int> QtCompanionDialogs::RunInterval(int, QWidget*) {
  return std::nullopt;
}

}  // namespace wordkit

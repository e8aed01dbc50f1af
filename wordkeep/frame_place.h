#pragma once

#include <QRect>

namespace wordkit {

// Where the editor's main window stands after start-up, whatever the screen.
inline constexpr QRect kMainWindowPlace{0, 0, 520, 750};

}  // namespace wordkit

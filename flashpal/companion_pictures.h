// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace wordkit {

// The companion's program icon, drawn here: a round face with a speech bubble holding a kana.
QIcon FlashpalIcon();

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <string_view>

namespace wordkit {

// Turns a filter written as "Text|patterns|Text|patterns||" (patterns separated by ';') into
// the name filters of a Qt file dialog, "Text (patterns)". Blanks around the bars are dropped.
QStringList QtNameFilters(std::u16string_view barSeparatedFilter);

}  // namespace wordkit

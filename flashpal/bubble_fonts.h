// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace wordkit {

// The family the bubble writes in: "gulim" where it is installed, otherwise an installed family
// that holds both Hangul and kana (Noto CJK first), so no text turns into boxes. Looked up once.
QString BubbleFontFamily();

// That family at a size in points.
QFont BubbleFont(int pointSize);

}  // namespace wordkit

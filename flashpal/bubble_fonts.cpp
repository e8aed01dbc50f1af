// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/bubble_fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

#include <algorithm>

#include "flashpal/logic/deck_lines.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

// A Hangul syllable, hiragana, katakana and a kanji: what the bubble's texts hold.
constexpr char32_t kNeededLetters[] = {U'가', U'あ', U'ア', U'漢'};

bool HoldsHangulAndKana(const QString& family) {
  const QRawFont raw = QRawFont::fromFont(QFont(family), QFontDatabase::Any);
  if (!raw.isValid()) {
    return false;
  }
  for (char32_t letter : kNeededLetters) {
    if (!raw.supportsCharacter(static_cast<uint>(letter))) {
      return false;
    }
  }
  return true;
}

// Lower is better: the Korean cut of Noto Sans CJK (its Hangul is drawn for Korean readers), then
// the other Noto Sans CJK cuts, other Noto CJK faces, and any other family that covers both.
int Preference(const QString& family) {
  if (family == QLatin1String("Noto Sans CJK KR")) {
    return 0;
  }
  if (family.startsWith(QLatin1String("Noto Sans CJK"))) {
    return family.contains(QLatin1String("Mono")) ? 2 : 1;
  }
  return family.startsWith(QLatin1String("Noto")) && family.contains(QLatin1String("CJK")) ? 3 : 4;
}

QString ChooseFamily() {
  const QString gulim = ToQString(kBubbleFontFamily);
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : installed) {
    if (family.compare(gulim, Qt::CaseInsensitive) == 0) {
      return family;
    }
  }
  // Families that cover both scripts, as fontconfig reports their languages.
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  QStringList candidates;
  for (const QString& family : QFontDatabase::families(QFontDatabase::Korean)) {
    if (japanese.contains(family)) {
      candidates << family;
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const QString& a, const QString& b) {
    return Preference(a) < Preference(b);
  });
  for (const QString& family : candidates) {
    if (HoldsHangulAndKana(family)) {
      return family;
    }
  }
  return gulim;  // nothing better installed: let fontconfig substitute
}

}  // namespace

QString BubbleFontFamily() {
  static const QString family = ChooseFamily();
  return family;
}

QFont BubbleFont(int pointSize) {
  QFont font(BubbleFontFamily());
  font.setPointSize(pointSize);
  return font;
}

}  // namespace wordkit

#include "flashpal/bubble_fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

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
    return a.startsWith(QLatin1String("Noto Sans CJK")) &&
           !b.startsWith(QLatin1String("Noto Sans CJK"));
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/review_file_location.h"

#include <QDir>
#include <QFileInfo>

#include "ui/qt_text.h"

namespace wordkit {

QString ReviewFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || QDir::isRelativePath(state)) {
    state = QDir::homePath() + QStringLiteral("/.local/state");
  }
  return QDir::cleanPath(state + QStringLiteral("/Wordkit"));
}

std::optional<ReviewFileLocation> LocateReviewFile(std::u16string_view notePath, bool makeFolder) {
  const QFileInfo book(ToQString(notePath));
  const QString canonical = book.canonicalFilePath();
  const QString absolute = canonical.isEmpty() ? book.absoluteFilePath() : canonical;
  const QString folder = ReviewFolder();
  if (makeFolder && !QDir().mkpath(folder)) {
    return std::nullopt;
  }
  const std::u16string bookPath = ToU16(absolute);
  return ReviewFileLocation{ToU16(folder + u'/' + ToQString(ReviewFileName(bookPath))), bookPath};
}

}  // namespace wordkit

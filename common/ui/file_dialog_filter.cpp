// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_dialog_filter.h"

#include "ui/qt_text.h"

namespace wordkit {

QStringList QtNameFilters(std::u16string_view barSeparatedFilter) {
  const QStringList parts = ToQString(barSeparatedFilter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString text = parts[i].trimmed();
    if (text.isEmpty()) {
      break;  // the "||" that ends the list
    }
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
    }
    const QString group = u'(' + patterns.join(u' ') + u')';
    filters << (text.endsWith(group) ? text : text + u' ' + group);
  }
  return filters;
}

}  // namespace wordkit

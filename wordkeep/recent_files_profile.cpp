#include "wordkeep/recent_files_profile.h"

#include <QSettings>

#include "wordkeep/logic/recent_file_list.h"

namespace wordkit {
namespace {

const QString kSection = QStringLiteral("Recent File List");

QString KeyOf(std::size_t index) {
  return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

QStringList LoadRecentFiles(QSettings& profile) {
  QStringList paths;
  profile.beginGroup(kSection);
  for (std::size_t i = 0; i < RecentFileList::kCapacity; ++i) {
    const QString path = profile.value(KeyOf(i)).toString();
    if (!path.isEmpty()) {
      paths << path;
    }
  }
  profile.endGroup();
  return paths;
}

void SaveRecentFiles(QSettings& profile, const QStringList& paths) {
  profile.beginGroup(kSection);
  profile.remove(QString());  // every entry of the section, so a shorter list leaves none behind
  for (std::size_t i = 0; i < RecentFileList::kCapacity; ++i) {
    if (static_cast<qsizetype>(i) < paths.size()) {
      profile.setValue(KeyOf(i), paths[static_cast<qsizetype>(i)]);
    }
  }
  profile.endGroup();
  profile.sync();
}

}  // namespace wordkit

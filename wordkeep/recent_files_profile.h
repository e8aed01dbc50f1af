#pragma once

#include <QStringList>

class QSettings;

namespace wordkit {

// The recent-file list in the per-user profile, the only thing the editor keeps there.
QStringList LoadRecentFiles(QSettings& profile);
void SaveRecentFiles(QSettings& profile, const QStringList& paths);

}  // namespace wordkit

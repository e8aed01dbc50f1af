// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace wordkit {

// The companion's login start entry on disk ("로그인할 때 시작"): it is on while the file is
// there. An empty path means there is no configuration home: nothing can be switched.
class LoginStartFile {
 public:
  // The path from the environment; the Exec of the installed desktop entry, or this program
  // started in its per-user folder when none is installed.
  static LoginStartFile ForThisUser();
  LoginStartFile() = default;
  LoginStartFile(QString path, QString exec);

  bool Available() const { return !path_.isEmpty(); }
  bool On() const;
  // Writes the entry when it is off, removes it when it is on; false when that failed.
  bool Toggle() const;
  const QString& Path() const { return path_; }

 private:
  QString path_;
  QString exec_;
};

}  // namespace wordkit

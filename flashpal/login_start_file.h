// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace wordkit {

// The companion's login start entry on disk ("로그인할 때 시작"): it is on while the file is
// there. An empty path means there is no configuration home: nothing can be switched.
class LoginStartFile {
 public:
  // The path from the environment; the Exec and TryExec of the installed desktop entry, or
  // this program started in its per-user folder when none is installed.
  static LoginStartFile ForThisUser();
  LoginStartFile() = default;
  // An empty `exec` stands for a program whose path no entry can carry.
  LoginStartFile(QString path, QString exec, QString tryExec = {});

  bool Available() const { return !path_.isEmpty(); }
  bool On() const;
  enum class Toggled { Done, Failed, PathRefused };
  // Writes the entry when it is off, removes it when it is on. PathRefused when the entry would
  // have to name a program whose path it cannot carry (nothing is written then).
  Toggled Toggle() const;
  const QString& Path() const { return path_; }

 private:
  QString path_;
  QString exec_;
  QString tryExec_;
};

}  // namespace wordkit

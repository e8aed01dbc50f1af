// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/helper_environment.h"

#include <QStringList>

namespace wordkit {

namespace {

const QString kDisableSandbox = QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX");
const QString kEngineFlags = QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS");

// The engine's flags that run its pages without the sandbox, or without part of it. The engine
// takes a flag with one dash or two, and with a value after '='.
bool TurnsTheSandboxOff(const QString& flag) {
  static const QStringList kNames = {
      QStringLiteral("no-sandbox"),
      QStringLiteral("disable-seccomp-filter-sandbox"),
      QStringLiteral("disable-setuid-sandbox"),
      QStringLiteral("disable-namespace-sandbox"),
      QStringLiteral("no-zygote-sandbox"),
      QStringLiteral("disable-gpu-sandbox"),
      QStringLiteral("single-process"),
  };
  QString name = flag.section(u'=', 0, 0);
  while (name.startsWith(u'-')) {
    name.remove(0, 1);
  }
  return kNames.contains(name.toLower());
}

}  // namespace

QProcessEnvironment HelperEnvironment(QProcessEnvironment environment, bool root) {
  if (root) {
    environment.insert(kDisableSandbox, QStringLiteral("1"));
    return environment;
  }
  environment.remove(kDisableSandbox);
  if (environment.contains(kEngineFlags)) {
    QStringList kept;
    for (const QString& flag : environment.value(kEngineFlags).split(u' ', Qt::SkipEmptyParts)) {
      if (!TurnsTheSandboxOff(flag)) {
        kept << flag;
      }
    }
    if (kept.isEmpty()) {
      environment.remove(kEngineFlags);
    } else {
      environment.insert(kEngineFlags, kept.join(u' '));
    }
  }
  return environment;
}

}  // namespace wordkit

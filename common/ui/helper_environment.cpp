#include "ui/helper_environment.h"

namespace wordkit {

namespace {
const QString kDisableSandbox = QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX");
}

QProcessEnvironment HelperEnvironment(QProcessEnvironment environment, bool root) {
  if (root) {
    environment.insert(kDisableSandbox, QStringLiteral("1"));
  } else {
    environment.remove(kDisableSandbox);
  }
  return environment;
}

}  // namespace wordkit

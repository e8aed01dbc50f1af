// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>

namespace wordkit {

// The environment of the dictionary helper: the program's own, with the web engine's
// sandbox switched off only when running as root (where the engine refuses to start with it)
// and left on otherwise: then no switch inherited from the environment turns it off either
// (the engine's own variable, or a flag among the engine's command-line flags).
QProcessEnvironment HelperEnvironment(QProcessEnvironment environment, bool root);

}  // namespace wordkit

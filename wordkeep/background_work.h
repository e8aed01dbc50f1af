// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace wordkit {

// Runs the work on a thread of its own while the windows go on painting; once it has taken
// half a second, a progress dialog shows, and its 취소 sets the flag the work watches. The
// dialog keeps the windows from other input until the work has ended. True when the work ran
// to its end without being cancelled.
bool RunWithProgress(QWidget* owner, const QString& label,
                     const std::function<void(const std::atomic<bool>& cancelled)>& work);

}  // namespace wordkit

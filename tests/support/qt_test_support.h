// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;
class QWidget;

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/note_bytes.h"

// Lets GoogleTest print Qt and UTF-16 texts readably in its failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace wordkit::test_support {

// Runs the event loop until the condition holds or the time is up; true when it holds.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 20000);

// Returns once the thread that `owner` keeps (a child QThread) has done everything it was given
// so far, and what it sent back to this thread has come in: each thread takes its work in turn.
// False when there is no such thread or it does not answer in time.
bool AfterItsThreadsTurn(const QObject& owner, int milliseconds = 30000);

// Runs the action on the modal window that opens next, once it is up.
void WhenModalOpens(const std::function<void(QWidget&)>& action);

}  // namespace wordkit::test_support

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/composed_text_keeper.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace wordkit {

namespace {

// How long after the focus left a field a commit of its syllable counts as the input method's
// late second one; it comes within milliseconds.
constexpr qint64 kStrayCommitMs = 1000;

}  // namespace

ComposedTextKeeper::ComposedTextKeeper(QObject* parent) : QObject(parent) {}

void ComposedTextKeeper::Watch(QLineEdit& field) {
  field.installEventFilter(this);
  connect(&field, &QObject::destroyed, this, [this, &field] { fields_.remove(&field); });
}

void ComposedTextKeeper::OnFocusOut(QLineEdit& field) {
  const Composition& composition = fields_[&field];
  left_ = {};
  if (!composition.preedit.isEmpty()) {
    left_ = {&field, composition.preedit, false, {}};
  } else if (!composition.committed.isEmpty() && composition.since.isValid() &&
             composition.since.elapsed() < kStrayCommitMs) {
    // Qt commits the composition just before the focus leaves.
    left_ = {&field, composition.committed, true, {}};
  }
  left_.since.start();
}

bool ComposedTextKeeper::TakeStrayCommit(QLineEdit& field, const QInputMethodEvent& input) {
  const QString commit = input.commitString();
  if (left_.syllable.isEmpty() || commit != left_.syllable ||
      left_.since.elapsed() >= kStrayCommitMs) {
    return false;
  }
  if (&field == left_.field) {
    left_.committedThere = true;  // committed there after it lost the focus
    return false;
  }
  if (!fields_[&field].preedit.isEmpty()) {
    return false;  // the new field's own composition
  }
  if (!left_.committedThere && left_.field != nullptr) {
    left_.field->insert(commit);
  }
  left_ = {};
  if (!input.preeditString().isEmpty()) {
    QInputMethodEvent rest(input.preeditString(), input.attributes());
    field.event(&rest);  // a composition the new field starts goes on there
  }
  fields_[&field].preedit = input.preeditString();
  return true;
}

bool ComposedTextKeeper::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusOut && type != QEvent::InputMethod) {
    return false;
  }
  // A field being destroyed still sends events, and is no line edit any more by then.
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field == nullptr) {
    return false;
  }
  if (type == QEvent::FocusOut) {
    OnFocusOut(*field);
  } else {
    const auto& input = static_cast<const QInputMethodEvent&>(*event);
    if (TakeStrayCommit(*field, input)) {
      return true;
    }
    Composition& composition = fields_[field];
    if (!composition.preedit.isEmpty() && input.commitString() == composition.preedit) {
      composition.committed = input.commitString();
      composition.since.start();
    }
    composition.preedit = input.preeditString();
  }
  return false;
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QInputMethodEvent;
class QLineEdit;

namespace wordkit {

// Keeps a syllable that the input method was still composing in the field it was typed in.
// When the focus leaves a field in the middle of a syllable, Qt commits the syllable there, and
// some input methods (ibus-hangul, fcitx5-hangul) commit it once more a moment later, into
// whatever field has the focus by then. That second commit is dropped; a field that did not get
// the syllable when it lost the focus gets it then, instead of the new field. Whatever the input
// method, the syllable ends in its own field once.
class ComposedTextKeeper : public QObject {
 public:
  explicit ComposedTextKeeper(QObject* parent);
  void Watch(QLineEdit& field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Composition {
    QString preedit;      // what the field is composing now
    QString committed;    // what its composition last turned into
    QElapsedTimer since;  // that commit's time
  };
  struct Left {  // the syllable a field was composing when the focus left it
    QPointer<QLineEdit> field;
    QString syllable;
    bool committedThere = false;
    QElapsedTimer since;
  };

  void OnFocusOut(QLineEdit& field);
  // True when the event is the late second commit and has been dealt with.
  bool TakeStrayCommit(QLineEdit& field, const QInputMethodEvent& input);

  QHash<QLineEdit*, Composition> fields_;
  Left left_;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>

#include "core/bounded_lines.h"

class QWindow;

namespace wordkit {

class DictionaryDialog;

// The helper's side of the line protocol: turns the owner's requests into dictionary windows
// and reports what the user does to them. Requests for a window that is gone are ignored: the
// owner may ask before it has read that the window closed.
class HelperSession : public QObject {
 public:
  using ReportSink = std::function<void(const QByteArray& line)>;
  explicit HelperSession(ReportSink report);
  ~HelperSession() override;

  // Takes what the owner wrote; whole lines are carried out, a partial line waits for its end.
  // A line longer than the protocol's longest is dropped, answered with one error report.
  void Receive(const QByteArray& bytes);

 private:
  void Handle(const QJsonObject& request);
  void Open(int window, const QJsonObject& request);
  void Press(DictionaryDialog& dialog, const QString& what);
  void Describe(int window, const DictionaryDialog& dialog);
  void Report(QJsonObject message);
  QWindow* OwnerWindow(qulonglong id);

  ReportSink report_;
  BoundedLines lines_;
  QHash<int, QPointer<DictionaryDialog>> windows_;
  QHash<qulonglong, QWindow*> owners_;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QProcess;
class QWidget;

namespace wordkit {

class DictionaryHost;
class Prompts;

// A program's handle on one window of the helper: what the host hands the helper's reports to.
class DictionaryWindowHandle : public QObject {
 public:
  using QObject::QObject;

 protected:
  friend class DictionaryHost;
  virtual void OnReport(const QJsonObject& report) = 0;
};

// The dictionary helper of one owner window: started with the first dictionary window,
// ended with the owner (its standard input closes, whatever way the owner ends). When it
// cannot start or dies, the user is told once, every window handle goes, and the next window
// starts a new helper.
class DictionaryHost : public QObject {
  Q_OBJECT

 public:
  // The host of the owner's top-level window, made on first use.
  static DictionaryHost& Of(QWidget& ownerWindow);
  ~DictionaryHost() override;

  // Starts the helper unless it runs; false when it cannot be started (after telling the user).
  bool EnsureStarted(Prompts* prompts);
  // A new window number for the handle, which hears the window's reports from then on.
  int Register(DictionaryWindowHandle& handle);
  // Opens the registered window on `address` at the owner's top-left corner, or beside the
  // frames `keepClear` where the work area has room for it there.
  void Open(int window, bool endsOnClose, const QString& address,
            const QList<QRect>& keepClear = {});
  void Send(QJsonObject request, int window);
  void Forget(int window);

  qint64 HelperProcessId() const;

  // Where the helper program is: beside this program, then in the install prefix's libexec
  // folder (libexec/wordkit beside the program's bin), then on PATH; empty when nowhere.
  static QString HelperProgram();
  // The same for a program in that folder, with the given folders standing in for PATH (empty
  // for PATH itself).
  static QString HelperProgramFrom(const QString& programFolder, const QStringList& searchPath);

 private:
  explicit DictionaryHost(QWidget& ownerWindow);
  bool Start();
  void OnOutput();
  void OnHelperLost(const QString& text);
  void Tell(const QString& text);

  QWidget& owner_;
  QProcess* process_ = nullptr;
  QByteArray pending_;
  QHash<int, QPointer<DictionaryWindowHandle>> windows_;
  int lastWindow_ = 0;
  Prompts* prompts_ = nullptr;
  bool ending_ = false;
};

}  // namespace wordkit

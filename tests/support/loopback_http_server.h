// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

namespace wordkit::test_support {

// A tiny web server on 127.0.0.1 that answers every GET with a small page and records the
// request target ("/path?query") exactly as the client sent it.
class LoopbackHttpServer : public QObject {
 public:
  LoopbackHttpServer();

  QString BaseUrl() const;
  const QStringList& Targets() const { return targets_; }

  // A base URL on which nothing listens.
  static QString UnreachableBaseUrl();

 private:
  void OnConnection();

  QTcpServer server_;
  QStringList targets_;
};

}  // namespace wordkit::test_support

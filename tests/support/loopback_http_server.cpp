// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/loopback_http_server.h"

#include <QTcpSocket>

namespace wordkit::test_support {

LoopbackHttpServer::LoopbackHttpServer() {
  server_.listen(QHostAddress::LocalHost);
  connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::OnConnection);
}

QString LoopbackHttpServer::BaseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

QString LoopbackHttpServer::UnreachableBaseUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const quint16 port = probe.serverPort();
  probe.close();  // the port is free again, and nothing answers on it
  return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void LoopbackHttpServer::OnConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    auto* request = new QByteArray;
    connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
      delete request;
      socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
      request->append(socket->readAll());
      if (!request->contains("\r\n\r\n")) {
        return;
      }
      // "GET /small.naver?query=... HTTP/1.1"
      const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
      if (line.size() == 3 && line[0] != "GET") {
        socket->disconnectFromHost();
        return;
      }
      const QByteArray target = line.value(1);
      if (target != "/favicon.ico") {
        targets_ << QString::fromLatin1(target);
      }
      const QByteArray body = "<html><body>dictionary " +
                              QString::fromLatin1(target).toHtmlEscaped().toUtf8() +
                              "</body></html>";
      socket->write(
          "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
          "Connection: close\r\nContent-Length: " +
          QByteArray::number(body.size()) + "\r\n\r\n" + body);
      socket->disconnectFromHost();
      request->clear();
    });
  }
}

}  // namespace wordkit::test_support

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary_protocol.h"

#include <QJsonDocument>

namespace wordkit::dictionary_protocol {

QByteArray EncodeLine(const QJsonObject& message) {
  return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject DecodeLine(const QByteArray& line) {
  const QJsonDocument document = QJsonDocument::fromJson(line.trimmed());
  return document.isObject() ? document.object() : QJsonObject();
}

}  // namespace wordkit::dictionary_protocol

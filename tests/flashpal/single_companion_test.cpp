// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/single_companion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "tests/support/qt_test_support.h"

namespace wordkit {
namespace {

using test_support::WaitUntil;

TEST(SingleCompanion, ALaterStartBringsTheRunningOneForward) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("companion"));
  auto first = std::make_unique<SingleCompanion>(path);
  int forward = 0;
  QObject::connect(first.get(), &SingleCompanion::comeForwardRequested, [&] { ++forward; });
  ASSERT_TRUE(first->Claim());

  SingleCompanion second(path);
  EXPECT_FALSE(second.Claim());
  EXPECT_TRUE(WaitUntil([&] { return forward == 1; }));

  // Once the first has ended, the next start is the companion.
  first.reset();
  SingleCompanion third(path);
  EXPECT_TRUE(third.Claim());
}

TEST(SingleCompanion, ASocketLeftByACrashDoesNotStopTheNextStart) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("companion"));
  // What a companion killed while listening leaves: a bound socket file that nobody answers.
  const int leftOver = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(leftOver, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  ASSERT_EQ(::bind(leftOver, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(leftOver);
  ASSERT_TRUE(QFile::exists(path));

  SingleCompanion companion(path);
  int forward = 0;
  QObject::connect(&companion, &SingleCompanion::comeForwardRequested, [&] { ++forward; });
  ASSERT_TRUE(companion.Claim());
  SingleCompanion later(path);
  EXPECT_FALSE(later.Claim());
  EXPECT_TRUE(WaitUntil([&] { return forward == 1; }));
}

}  // namespace
}  // namespace wordkit

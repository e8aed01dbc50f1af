// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/single_companion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "tests/support/qt_test_support.h"

namespace wordkit {
namespace {

using test_support::WaitUntil;

sockaddr_un AddressOf(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  return address;
}

// A caller that connects to `path` and stays on the line.
int Call(const QString& path) {
  const int caller = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = AddressOf(path);
  if (::connect(caller, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(caller);
    return -1;
  }
  return caller;
}

void Say(int caller, std::string_view text) {
  ASSERT_EQ(::send(caller, text.data(), text.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(text.size()));
}

void RunEventsFor(int milliseconds) {
  WaitUntil([] { return false; }, milliseconds);
}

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
  const sockaddr_un address = AddressOf(path);
  ASSERT_EQ(::bind(leftOver, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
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

TEST(SingleCompanion, OnlyItsUserReachesItAndOnlyTheWholeRequestBringsItForward) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("companion"));
  auto companion = std::make_unique<SingleCompanion>(path);
  int forward = 0;
  QObject::connect(companion.get(), &SingleCompanion::comeForwardRequested, [&] { ++forward; });
  ASSERT_TRUE(companion->Claim());
  struct stat socketFile {};
  ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &socketFile), 0);
  EXPECT_TRUE(S_ISSOCK(socketFile.st_mode));
  EXPECT_EQ(socketFile.st_mode & 0077, 0u);

  const int stranger = Call(path);
  const int halves = Call(path);
  ASSERT_GE(stranger, 0);
  ASSERT_GE(halves, 0);
  Say(stranger, "hello\n");
  Say(halves, "come-");
  RunEventsFor(100);
  EXPECT_EQ(forward, 0);
  Say(halves, "forward\n");
  EXPECT_TRUE(WaitUntil([&] { return forward == 1; }));
  ::close(stranger);
  ::close(halves);
  RunEventsFor(100);
  EXPECT_EQ(forward, 1);

  // The socket goes with the companion.
  companion.reset();
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace wordkit {
namespace {

// An install prefix with the program in bin and the helper wherever a case puts it.
TEST(DictionaryHost, HelperBesideTheProgramThenInLibexecThenOnPath) {
  struct Case {
    const char* name;
    bool beside, libexec, onPath;
    const char* found;  // relative to the prefix; "" for none
  };
  const Case cases[] = {
      {"beside first", true, true, true, "bin/wordkit-dictionary"},
      {"then the prefix's libexec", false, true, true, "libexec/wordkit/wordkit-dictionary"},
      {"then PATH", false, false, true, "path/wordkit-dictionary"},
      {"nowhere", false, false, false, ""},
  };
  for (const Case& c : cases) {
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    auto place = [&](const char* folder) {
      ASSERT_TRUE(root.mkpath(QString::fromUtf8(folder)));
      QFile helper(
          root.filePath(QString::fromUtf8(folder) + QStringLiteral("/wordkit-dictionary")));
      ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
      helper.write("#!/bin/sh\n");
      helper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("path"));
    if (c.beside)
      place("bin");
    if (c.libexec)
      place("libexec/wordkit");
    if (c.onPath)
      place("path");
    const QString found = DictionaryHost::HelperProgramFrom(
        root.filePath(QStringLiteral("bin")), {root.filePath(QStringLiteral("path"))});
    EXPECT_EQ(found, *c.found ? root.filePath(QString::fromUtf8(c.found)) : QString()) << c.name;
  }
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
// wordkit-dictionary: the dictionary windows of one program, which starts it and talks to it
// over its standard input and output (ui/dictionary_protocol.h). It ends when its standard
// input closes, so it never outlives the program that started it.
#include <QApplication>
#include <QSocketNotifier>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dictionary/helper_session.h"
#include "ui/korean_translations.h"
#include "wordkit_version.h"

namespace {

bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// --help and --version, and a usage error for anything else: the helper takes no arguments.
// Answered before the application object, which needs a display. -1 to go on.
int AnswerCommandLine(int argc, char** argv) {
  constexpr const char* kUsage = "사용법: wordkit-dictionary [--help | --version]\n";
  if (argc < 2) {
    return -1;
  }
  const char* arg = argv[1];
  const bool help = std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
  const bool version = std::strcmp(arg, "--version") == 0;
  if (argc == 2 && help) {
    std::printf(
        "%s\n"
        "Wordkeep과 Flashpal의 사전 창을 보여 주는 도우미 프로그램입니다. 두 프로그램이\n"
        "사전 창을 처음 열 때 이 프로그램을 시작하고 표준 입출력으로 이야기합니다. 직접\n"
        "시작하는 프로그램이 아닙니다.\n"
        "\n"
        "옵션:\n"
        "  -h, --help     이 도움말을 보여 줍니다.\n"
        "  --version      판 번호를 보여 줍니다.\n",
        kUsage);
    return 0;
  }
  if (argc == 2 && version) {
    std::printf("wordkit-dictionary %s\n", WORDKIT_VERSION);
    return 0;
  }
  std::fprintf(stderr, "wordkit-dictionary: 알 수 없는 인수입니다: %s\n%s",
               help || version ? argv[2] : arg, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int answered = AnswerCommandLine(argc, argv); answered >= 0) {
    return answered;
  }
  // The reports get standard output to themselves: whatever else writes there (the web
  // engine's own messages) goes to standard error instead.
  const int reports = ::dup(STDOUT_FILENO);
  ::dup2(STDERR_FILENO, STDOUT_FILENO);

  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QCoreApplication::setOrganizationName(QStringLiteral("Wordkit"));
  QCoreApplication::setApplicationName(QStringLiteral("wordkit-dictionary"));
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  wordkit::InstallQtKoreanTranslations();  // Qt's own texts in the windows, in Korean

  wordkit::HelperSession session([reports](const QByteArray& line) {
    if (!WriteAll(reports, line)) {
      QCoreApplication::quit();  // nobody reads any more: the owner is gone
    }
  });
  QSocketNotifier requests(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&requests, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      return;
    }
    if (got <= 0) {
      requests.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    session.Receive(QByteArray(buffer, got));
  });
  return QApplication::exec();
}

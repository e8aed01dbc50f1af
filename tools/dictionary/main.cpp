// wordkit-dictionary: the dictionary windows of one program, which starts it and talks to it
// over its standard input and output (ui/dictionary_protocol.h). It ends when its standard
// input closes, so it never outlives the program that started it.
#include <QApplication>
#include <QSocketNotifier>

#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "dictionary/helper_session.h"
#include "ui/korean_translations.h"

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

}  // namespace

int main(int argc, char** argv) {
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

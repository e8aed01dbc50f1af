// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/guide_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace wordkit {

GuideWindow::GuideWindow(QWidget* owner) : QDialog(owner), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("guideWindow"));
  setWindowTitle(QStringLiteral("Wordkit 사용 설명서"));
  browser_->setOpenExternalLinks(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);
  resize(600, 700);
}

QString GuideWindow::GuidePath() {
  // The programs of the build tree stand one or two folders deep in it.
  const QDir program(QCoreApplication::applicationDirPath());
  for (const char* up : {"..", "../.."}) {
    const QFileInfo guide(program.filePath(QString::fromLatin1(up) +
                                           QStringLiteral("/share/wordkit/help/guide.html")));
    if (guide.isFile()) {
      return guide.canonicalFilePath();
    }
  }
  return {};
}

bool GuideWindow::ShowGuide() {
  const QString path = GuidePath();
  if (path.isEmpty()) {
    return false;
  }
  browser_->setSource(QUrl::fromLocalFile(path));
  return true;
}

}  // namespace wordkit

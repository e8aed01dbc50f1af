// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/flashpal/companion_fixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <sys/stat.h>

#include "tests/support/note_bytes.h"

namespace wordkit::test_support {

CompanionTest::CompanionTest() : previousFolder_(QDir::currentPath()) {
  QDir::setCurrent(folder_.path());
  WritePicture(QStringLiteral("backpic.png"), kCharacterPicture);
  WritePicture(QStringLiteral("talk.png"), kBubblePicture);
  notes.ExpectNoWrites();  // the companion never writes a note file
  notes.Put(u"notebook.note", NoteBytes(u"一;いち;하나;1\r\n二;に;둘;1\r\n三;さん;셋;1\r\n"));
}

CompanionTest::~CompanionTest() {
  app.reset();
  QDir::setCurrent(previousFolder_);
}

void CompanionTest::WritePicture(const QString& name, QSize size) {
  QImage picture(size, QImage::Format_ARGB32);
  picture.fill(QColor(0, 255, 0));
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(250, 200, 120));
  painter.drawEllipse(QRect(QPoint(0, 0), size).adjusted(20, 20, -20, -20));
  painter.end();
  QFile::remove(folder_.filePath(name));  // a FIFO left by an earlier case goes first
  ASSERT_TRUE(picture.save(folder_.filePath(name)));
}

void CompanionTest::RemoveFile(const QString& name) {
  ASSERT_TRUE(QFile::remove(folder_.filePath(name)));
}

void CompanionTest::ReplaceWithFifo(const QString& name) {
  RemoveFile(name);
  ASSERT_EQ(mkfifo(QFile::encodeName(folder_.filePath(name)).constData(), 0666), 0);
}

CFlashpalApp& CompanionTest::Start(bool notificationArea) {
  return StartWith(profile, notificationArea);
}

CFlashpalApp& CompanionTest::StartWith(ProfileStore& store, bool notificationArea) {
  FlashpalOptions options;
  options.notificationArea = notificationArea;
  options.workArea = kTestWorkArea;
  options.dictionaryBase = dictionaryBase;
  options.webAddress = QUrl(QStringLiteral("https://wordkit.test/flashpal"));
  options.loginStart = LoginStartFile(LoginStartPath(), loginStartExec, QStringLiteral("flashpal"));
  options.reviewLogs = reviewLogs;
  options.msNow = [this] { return nowMs; };
  options.dayStartOf = UtcReviewDayStart;
  app = std::make_unique<CFlashpalApp>(FlashpalSeams{store, prompts, *noteFiles, dialogs}, options);
  app->InitInstance();
  return *app;
}

QString CompanionTest::LoginStartPath() const {
  return loginStartPath.isEmpty()
             ? folder_.filePath(QStringLiteral("config/autostart/org.wordkit.Flashpal.desktop"))
             : loginStartPath;
}

std::u16string CompanionTest::CurrentWord() const {
  if (!app || app->bubbleWindow() == nullptr) {
    return u"";
  }
  const std::optional<WordEntryView> entry = app->bubbleWindow()->Deck().Current();
  return entry ? std::u16string(entry->word) : u"";
}

QTimer& CompanionTest::WordTimer(CTalk& bubble) {
  auto* timer = bubble.findChild<QTimer*>(QStringLiteral("wordTimer"));
  EXPECT_NE(timer, nullptr);
  return *timer;
}

}  // namespace wordkit::test_support

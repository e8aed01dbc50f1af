// SPDX-License-Identifier: GPL-3.0-or-later
// The companion follows its note file on disk while the bubble shows it.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <functional>

#include "core/utf.h"
#include "tests/flashpal/companion_fixture.h"
#include "tests/support/note_bytes.h"
#include "ui/file_follower.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_text.h"

namespace wordkit::test_support {
namespace {

class CompanionLiveBookTest : public CompanionTest {
 protected:
  CompanionLiveBookTest() {
    noteFiles = &disk_;
    profile.Set("Talk", "Level", 2);  // the meaning is on show
    Save(NoteBytes(u"一;いち;하나;1\r\n二;に;둘;1\r\n三;さん;셋;1\n"));
  }
  // As every program of the kit saves: a new file renamed over the old one.
  void Save(const std::string& bytes) {
    QSaveFile file(folder_.filePath(QStringLiteral("notebook.note")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    ASSERT_TRUE(file.commit());
  }
  std::u16string Meaning() const {
    const auto entry = app->bubbleWindow()->Deck().Current();
    return entry ? std::u16string(entry->meaning) : u"(none)";
  }
  QImage Shown() const { return app->bubbleWindow()->grab().toImage(); }

  QtNoteFileAccess disk_;
};

TEST_F(CompanionLiveBookTest, ASavedChangeIsShownWithoutARestartAndTheWordStays) {
  Start();
  CTalk& bubble = *app->bubbleWindow();
  bubble.Deck().Next();  // on 二
  const std::int32_t counter = bubble.Deck().StepCounter();
  const QImage before = Shown();

  Save(NoteBytes(u"〇;ぜろ;영;1\r\n一;いち;하나;1\r\n二;に;두울;1\r\n三;さん;셋;1\n"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Meaning() == u"두울"; }, 3000));
  EXPECT_EQ(CurrentWord(), u"二");
  EXPECT_EQ(bubble.Deck().Size(), 4u);
  EXPECT_EQ(bubble.Deck().StepCounter(), counter);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Shown() != before; }, 3000));

  // The word gone: the same place in the book, wrapped at its end.
  Save(NoteBytes(u"〇;ぜろ;영;1\r\n一;いち;하나;1\n"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bubble.Deck().Size() == 2; }, 3000));
  EXPECT_EQ(CurrentWord(), u"〇");
  EXPECT_TRUE(prompts.Events().empty());
}

// Whatever is done to the book's path, the companion shows what the path names now: its folder
// moved away and made anew, the book a link to another book for a while and then a file again,
// changed in place.
TEST_F(CompanionLiveBookTest, TheBookIsFollowedByItsPathWhateverIsDoneToIt) {
  QDir root(folder_.path());
  ASSERT_TRUE(root.mkdir(QStringLiteral("books")));
  const QString book = root.filePath(QStringLiteral("books/b.note"));
  const auto write = [](const QString& path, const std::u16string& records) {
    QFile file(path);  // in place, as cp writes
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::string bytes = NoteBytes(records);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  };
  write(book, u"一;いち;하나;1\n");
  write(root.filePath(QStringLiteral("other.note")), u"二;に;둘;1\n");
  profile.SetString("Talk", "NoteFile", ToU16(book));
  struct Step {
    const char* name;
    std::function<void()> change;
    std::u16string shown;
  };
  const Step steps[] = {
      {"the folder moved away and made anew",
       [&] {
         ASSERT_TRUE(root.rename(QStringLiteral("books"), QStringLiteral("books.old")));
         ASSERT_TRUE(root.mkdir(QStringLiteral("books")));
         write(book, u"三;さん;셋;1\n");
       },
       u"셋"},
      {"then changed in place", [&] { write(book, u"四;よん;넷;1\n"); }, u"넷"},
      {"a link to another book put in its place",
       [&] {
         ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("other.note")),
                                 root.filePath(QStringLiteral("books/link"))));
         ASSERT_EQ(::rename(QFile::encodeName(root.filePath(QStringLiteral("books/link"))),
                            QFile::encodeName(book)),
                   0);
       },
       u"둘"},
      {"the other book changed through the link",
       [&] { write(root.filePath(QStringLiteral("other.note")), u"五;ご;다섯;1\n"); }, u"다섯"},
      {"a file again",
       [&] {
         write(root.filePath(QStringLiteral("books/new")), u"六;ろく;여섯;1\n");
         ASSERT_TRUE(QFile::remove(book));
         ASSERT_TRUE(QFile::rename(root.filePath(QStringLiteral("books/new")), book));
       },
       u"여섯"},
      {"then changed in place", [&] { write(book, u"七;なな;일곱;1\n"); }, u"일곱"},
  };
  Start();
  ASSERT_EQ(Meaning(), u"하나");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Meaning() == step.shown; }, 10000))
        << ToUtf8(Meaning());
  }
}

// What another program leaves for a moment, or for good, while it writes the book: the words on
// show stay, and nothing is said. Each state is looked at once the follower has told it.
TEST_F(CompanionLiveBookTest, ABookHalfCopiedEmptiedOrGoneKeepsTheWordsItHasSilently) {
  const QString book = folder_.filePath(QStringLiteral("notebook.note"));
  const auto inPlace = [book](const std::string& bytes) {  // as cp writes over it
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  };
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"an empty file", [&] { Save(""); }},
      {"gone", [&] { ASSERT_TRUE(QFile::remove(book)); }},
      {"an empty book", [&] { Save("\xFF\xFE"); }},
      {"a copy cut inside a record", [&] { inPlace(NoteBytes(u"〇;ぜろ;영;1\r\n一;い")); }},
      {"a copy cut after a record's return", [&] { inPlace(NoteBytes(u"〇;ぜろ;영;1\r")); }},
  };
  Start();
  CTalk& bubble = *app->bubbleWindow();
  QSignalSpy told(bubble.findChild<FileFollower*>(), &FileFollower::changed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype before = told.count();
    c.leave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.count() > before; }, 10000));
    EXPECT_EQ(bubble.Deck().Size(), 3u);
    EXPECT_TRUE(prompts.Events().empty());
    EXPECT_FALSE(app->QuitRequest().has_value());
  }
  Save(NoteBytes(u"一;いち;하나;1\n"));  // whole again
  EXPECT_TRUE(QTest::qWaitFor([&] { return bubble.Deck().Size() == 1; }, 10000));
}

}  // namespace
}  // namespace wordkit::test_support

#include "ui/qt_profile_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "core/utf.h"
#include "flashpal/logic/character_position.h"
#include "flashpal/logic/interval_dialog.h"
#include "flashpal/logic/placement.h"
#include "flashpal/logic/profile_keys.h"
#include "flashpal/logic/settings_profile.h"

namespace wordkit {
namespace {

QString ConfigHome() {
  return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
}

QByteArray FileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

TEST(QtProfileStore, UserProfileIsFlashpalConfUnderTheConfigHome) {
  QtProfileStore store(QStringLiteral("Flashpal"));
  const QString expected = ConfigHome() + "/Wordkit/Flashpal.conf";
  EXPECT_EQ(store.FilePath(), expected);

  store.WriteInt("Talk", "Level", 1);
  // Synced at once: the file holds the integer as plain text while the store is still open.
  const QByteArray text = FileText(expected);
  EXPECT_TRUE(text.contains("[Talk]")) << text.toStdString();
  EXPECT_TRUE(text.contains("Level=1")) << text.toStdString();
}

TEST(QtProfileStore, IntegersRoundTripAndSectionsKeepTheirOwnKeys) {
  QTemporaryDir dir;
  const QString path = dir.filePath("profile.conf");
  {
    QtProfileStore store(ProfileFile{path});
    store.WriteInt("Character", "Hide", 1);
    store.WriteInt("Talk", "Hide", 0);
    store.WriteInt("Talk", "Pos_X", -120);
    store.WriteInt("Talk", "Dic_count", 2147483647);
    store.WriteInt("Talk", "Talk_Posiont_Random", 1);
    // Another reader sees the writes before this store is closed.
    QtProfileStore reader(ProfileFile{path});
    EXPECT_EQ(reader.ReadInt("Talk", "Pos_X", 0), -120);
  }
  QtProfileStore store(ProfileFile{path});
  EXPECT_EQ(store.ReadInt("Character", "Hide", 7), 1);
  EXPECT_EQ(store.ReadInt("Talk", "Hide", 7), 0);
  EXPECT_EQ(store.ReadInt("Talk", "Pos_X", 7), -120);
  EXPECT_EQ(store.ReadInt("Talk", "Dic_count", 7), 2147483647);
  EXPECT_EQ(store.ReadInt("Talk", "Talk_Posiont_Random", 7), 1);
  EXPECT_EQ(store.ReadInt("Talk", "Level", 7), 7);
  EXPECT_EQ(ToUtf8(store.ReadString("Talk", "NoteFile", u"notebook.note")), "notebook.note");
  EXPECT_TRUE(FileText(path).contains("Talk_Posiont_Random=1"));
}

TEST(QtProfileStore, StringsRoundTripAndARemovedKeyReadsAsTheFallback) {
  QTemporaryDir dir;
  const QString path = dir.filePath("profile.conf");
  {
    QtProfileStore store(ProfileFile{path});
    store.WriteString("Recent File List", "File1", u"/단어장/a,b;c.note");
    store.WriteString("Recent File List", "File2", u"/gone.note");
    store.RemoveKey("Recent File List", "File2");
  }
  QtProfileStore store(ProfileFile{path});
  EXPECT_EQ(store.ReadString("Recent File List", "File1", u""), u"/단어장/a,b;c.note");
  EXPECT_EQ(store.ReadString("Recent File List", "File2", u"none"), u"none");
  EXPECT_FALSE(FileText(path).contains("File2"));
}

TEST(QtProfileStore, MissingFileGivesEveryDefault) {
  QTemporaryDir dir;
  QtProfileStore store(ProfileFile{dir.filePath("never-written.conf")});
  CompanionSettings settings;
  settings.workArea = {0, 0, 1280, 994};
  loadSettings(settings, store);
  const BubbleStart bubble = LoadBubbleSettings(settings, store, {300, 150}, {200, 300});
  EXPECT_EQ(settings.level, 2);
  EXPECT_EQ(settings.intervalMs, 30000);
  EXPECT_EQ(settings.alpha, 192);
  EXPECT_EQ(bubble.position, (ScreenPoint{780, 694}));
  EXPECT_EQ(ToUtf8(bubble.notePath), "notebook.note");
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("never-written.conf")));
}

// A profile edited by hand: values that are not 32-bit integers read as their defaults.
TEST(QtProfileStore, HandEditedProfile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Flashpal.conf");
  ASSERT_TRUE(QFile::copy(WORDKIT_FLASHPAL_DATA "/hand_edited.conf", path));
  QtProfileStore store(ProfileFile{path});
  CompanionSettings settings;
  settings.workArea = {0, 0, 1280, 994};
  loadSettings(settings, store);
  settings.topMost = ReadSetting(store, profile::kTopMost);
  const ScreenPoint character = ReadCharacterStart(store, settings.workArea, {200, 300});
  const BubbleStart bubble = LoadBubbleSettings(settings, store, {300, 150}, {200, 300});

  EXPECT_EQ(OpacityByte(settings.alpha), 44);  // Alpha=300
  EXPECT_EQ(settings.intervalMs, 30000);       // Time=abc
  EXPECT_EQ(IntervalDialogSeconds(settings.intervalMs), 30);
  EXPECT_EQ(settings.level, 3);                         // shown like level 1
  EXPECT_EQ(settings.randomOrder, 1);                   // blanks around an integer are allowed
  EXPECT_EQ(settings.webFind, 0);                       // WebFind=1,2
  EXPECT_EQ(settings.topMost, 0);                       // TopMost=yes
  EXPECT_EQ(bubble.position, (ScreenPoint{780, 694}));  // Pos_X=12abc, Pos_Y past 32 bits
  EXPECT_EQ(character, (ScreenPoint{1080, 694}));       // Character Pos_X=5000
  EXPECT_EQ(ToUtf8(bubble.notePath), "단어장.note");
}

TEST(QtProfileStore, HandEditedHalfSecondIntervalIsRefusedByTheDialog) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Flashpal.conf");
  WriteText(path, "[Talk]\nTime=500\n");
  QtProfileStore store(ProfileFile{path});
  CompanionSettings settings;
  loadSettings(settings, store);
  EXPECT_EQ(settings.intervalMs, 500);
  ASSERT_EQ(IntervalDialogSeconds(settings.intervalMs), 0);
  EXPECT_EQ(CheckIntervalEntry(u"0").message, u"Please enter an integer between 1 and 60.");
}

TEST(QtProfileStore, ExitWritesLeaveOtherKeysAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Flashpal.conf");
  WriteText(path, "[Character]\nPos_X=40\n\n[Talk]\nDic_count=9\nNoteFile=my,words.note\n");
  CompanionSettings settings;
  {
    QtProfileStore store(ProfileFile{path});
    loadSettings(settings, store);
    saveSettingsOnExit(settings, store);
  }
  QtProfileStore store(ProfileFile{path});
  EXPECT_EQ(store.ReadInt("Character", "Pos_X", 0), 40);
  EXPECT_EQ(store.ReadInt("Talk", "Dic_count", 0), 9);
  EXPECT_EQ(store.ReadInt("Talk", "Time", 0), 30000);
  EXPECT_EQ(ToUtf8(store.ReadString("Talk", "NoteFile", u"")), "my,words.note");
}

// NoteFile as people write it by hand: quoted when it holds ';', '\\' or leading blanks, and the
// value stays as written through the companion's own writes at exit.
TEST(QtProfileStore, HandWrittenNoteFileSurvivesTheCompanionsWrites) {
  struct Case {
    QByteArray line;
    std::string value;
  };
  const Case cases[] = {
      {R"(NoteFile="my;words.note")", "my;words.note"},
      {R"(NoteFile="/home/me/단어; 2024/  N3.note")", "/home/me/단어; 2024/  N3.note"},
      {R"(NoteFile="C:\\단어\\book.note")", "C:\\단어\\book.note"},
      {R"(NoteFile="  blank start.note")", "  blank start.note"},
      {R"(NoteFile=/home/me/단어 모음/book.note)", "/home/me/단어 모음/book.note"},
      {R"(NoteFile=my,words.note)", "my,words.note"},
      {R"(NoteFile=@Rect(1 2 3 4))", "notebook.note"},  // no text: the default
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Flashpal.conf");
    WriteText(path, "[Talk]\n" + c.line + "\nLevel=1\n");
    CompanionSettings settings;
    {
      QtProfileStore store(ProfileFile{path});
      loadSettings(settings, store);
      EXPECT_EQ(ToUtf8(ReadSetting(store, profile::kNoteFile)), c.value) << c.line.toStdString();
      WriteSetting(store, profile::kLevel, 0);
      saveSettingsOnExit(settings, store);
    }
    QtProfileStore store(ProfileFile{path});
    EXPECT_EQ(ToUtf8(ReadSetting(store, profile::kNoteFile)), c.value) << c.line.toStdString();
  }
}

}  // namespace
}  // namespace wordkit

// Every run gets a configuration folder of its own, set before QSettings first looks for it.
int main(int argc, char** argv) {
  QTemporaryDir configHome;
  if (!configHome.isValid()) {
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", QDir(configHome.path()).absolutePath().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

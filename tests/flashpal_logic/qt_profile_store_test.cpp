// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_profile_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/utf.h"
#include "files/settings_file.h"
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

// A hand-made value of megabytes (a path of that length is none the system takes) reads as
// absent: the companion starts on its own book instead of laying out a message around it.
TEST(QtProfileStore, ATextLongerThanAnyPathReadsAsTheFallback) {
  QTemporaryDir dir;
  const QString path = dir.filePath("profile.conf");
  const std::string longest(kLongestProfileText, 'a');
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(("[Talk]\nLongest=/" + longest.substr(1) + "\nLonger=/" + longest + "\nHuge=/" +
              std::string(2 << 20, 'b') + "\n")
                 .c_str());
  file.close();
  QtProfileStore store(ProfileFile{path});
  EXPECT_EQ(store.ReadString("Talk", "Longest", u"notebook.note").size(), kLongestProfileText);
  EXPECT_EQ(store.ReadString("Talk", "Longer", u"notebook.note"), u"notebook.note");
  EXPECT_EQ(store.ReadString("Talk", "Huge", u"notebook.note"), u"notebook.note");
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

// What Qt's own settings make of a file, the yardstick for ours.
QVariant QtReads(const QString& path, const QString& key) {
  QSettings settings(path, QSettings::IniFormat);
  return settings.value(key);
}

TEST(QtProfileStore, ReadsHandWrittenValuesAsQtsSettingsDo) {
  const QByteArray lines[] = {
      "V=plain",
      "V=  blanks around  ",
      "V=\t tab escaped",
      "V=\"  quoted blanks  \"",
      "V=\"a\" b",
      "V=x;comment",
      "V=\"q;r\" ; comment",
      "V=a\\\n b",
      "V=\\x41\\102\\0",
      "V=\\x41z\\101\\u",
      "V=a\\\"b\\\\c",
      "V=a=b",
      "V=@@at",
      "V=@String(@x)",
      "V=@foo",
      "V=\xff\xfeok",
      "V=\xed\x95\x9c\xea\xb8\x80 \xe3\x81\x8b\xe3\x81\xaa",
      "V=\"two\nlines\"",
      "V=",
      "  V  =trimmed key",
      "V=1\r",
  };
  for (const QByteArray& line : lines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.conf");
    WriteText(path, "[Talk]\n" + line + "\n");
    const QVariant expected = QtReads(path, "Talk/V");
    QtProfileStore store(ProfileFile{path});
    ASSERT_EQ(expected.typeId(), QMetaType::QString) << line.toStdString();
    EXPECT_EQ(ToUtf8(store.ReadString("Talk", "V", u"none")), expected.toString().toStdString())
        << line.toStdString();
  }
  // Values that are no text, or a list, read as the fallback where Qt gives no text.
  for (const QByteArray line : {"V=@Rect(1 2 3 4)", "V=@Invalid()", "V=@ByteArray(x)"}) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.conf");
    WriteText(path, "[Talk]\n" + line + "\n");
    EXPECT_NE(QtReads(path, "Talk/V").typeId(), QMetaType::QString) << line.toStdString();
    QtProfileStore store(ProfileFile{path});
    EXPECT_EQ(ToUtf8(store.ReadString("Talk", "V", u"none")), "none") << line.toStdString();
    EXPECT_EQ(store.ReadInt("Talk", "V", 7), 7) << line.toStdString();
  }
}

TEST(QtProfileStore, WritesWhatQtsSettingsReadBackAndReadsWhatTheyWrite) {
  const std::u16string texts[] = {
      u"plain",
      u"/단어장/a,b;c.note",
      u"  lead and trail ",
      u"quote \" and \\ back",
      u"@at start",
      u"tab\there\nline",
      u"\x01"
      u"2 control then digit",
      u"x=y",
      u"かな 😀 \x7f",
      u"",
      std::u16string(u"nul\0"
                     u"7",
                     5),
  };
  for (const std::u16string& text : texts) {
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours.conf");
    QtProfileStore(ProfileFile{ours}).WriteString("Recent File List", "File1", text);
    EXPECT_EQ(QtReads(ours, "Recent File List/File1").toString().toStdU16String(), text)
        << ToUtf8(text);

    const QString theirs = dir.filePath("theirs.conf");
    {
      QSettings settings(theirs, QSettings::IniFormat);
      settings.setValue("Recent File List/File1", QString::fromStdU16String(text));
    }
    EXPECT_EQ(QtProfileStore(ProfileFile{theirs}).ReadString("Recent File List", "File1", u"-"),
              text)
        << ToUtf8(text);
    // Written the same way, so a file that Qt wrote is left as it is when nothing changes.
    QtProfileStore(ProfileFile{theirs}).WriteString("Recent File List", "File1", text);
    EXPECT_EQ(FileText(theirs), FileText(ours)) << ToUtf8(text);
  }
}

// The companion's writes change the lines of their keys and nothing else: a word book's name
// that is not UTF-8, or that is written in Qt's notation for other values, stays byte for byte.
TEST(QtProfileStore, KeysNotChangedStayByteForByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Flashpal.conf");
  const QByteArray before =
      "; my settings\r\n"
      "[Character]\r\n"
      "Hide = 0\r\n"
      "\r\n"
      "[Talk]\r\n"
      "NoteFile=/home/me/\xff\xfe.note\r\n"
      "Level=2 ; the easy one\r\n"
      "Other=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10)\r\n";
  WriteText(path, before);
  CompanionSettings settings;
  {
    QtProfileStore store(ProfileFile{path});
    loadSettings(settings, store);
    settings.level = 0;
    settings.characterHidden = 1;
    saveSettingsOnExit(settings, store);
  }
  EXPECT_EQ(FileText(path).toStdString(),
            "; my settings\r\n"
            "[Character]\r\n"
            "Hide = 1\r\n"
            "TopMost=0\n"
            "\r\n"
            "[Talk]\r\n"
            "NoteFile=/home/me/\xff\xfe.note\r\n"
            "Level=0\r\n"
            "Other=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10)\r\n"
            "Hide=0\n"
            "WebFind=0\n"
            "Time=30000\n"
            "Random=0\n"
            "Talk_Posiont_Random=0\n");
}

struct stat StatOf(const QString& path) {
  struct stat info {};
  lstat(QFile::encodeName(path).constData(), &info);
  return info;
}

// A value written again as it is leaves the file alone (the companion's start-up writes back
// what it read); a new value replaces the file whole, keeping its mode, and leaves nothing beside.
TEST(QtProfileStore, OnlyAChangedValueReplacesTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Flashpal.conf");
  WriteText(path, "[Talk]\nHide=0\nDic_count_memory=0\n");
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
  const struct stat before = StatOf(path);
  QtProfileStore store(ProfileFile{path});
  WriteSetting(store, profile::kDicCountMemory, 0);
  WriteSetting(store, profile::kBubbleHide, 0);
  EXPECT_EQ(StatOf(path).st_ino, before.st_ino);
  EXPECT_EQ(StatOf(path).st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  WriteSetting(store, profile::kBubbleHide, 1);
  const struct stat after = StatOf(path);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(FileText(path), "[Talk]\nHide=1\nDic_count_memory=0\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Flashpal.conf"});
}

// A writer killed while it held the settings' lock, and the lock file an older store left
// behind, hold up no later writer.
TEST(QtProfileStore, AKilledWritersLockHoldsNobody) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Flashpal.conf");
  WriteText(path, "[Talk]\nLevel=2\n");
  WriteText(path + ".lock", "");
  const std::string native = QFile::encodeName(path).toStdString();
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    UpdateSettingsFile(native, [](const std::string& text) {
      kill(getpid(), SIGKILL);
      return text;
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));
  QtProfileStore store(ProfileFile{path});
  store.WriteInt("Talk", "Level", 1);
  EXPECT_EQ(FileText(path), "[Talk]\nLevel=1\n");
}

// Whoever may read the settings' folder can lock it and never let go (another user, where the
// folder is readable by all): a write gives up after a while and keeps the value in memory, and
// writes go to disk again once the lock is free.
TEST(QtProfileStore, AFolderLockHeldByAnotherHoldsUpNoWriteForGood) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Flashpal.conf");
  WriteText(path, "[Talk]\nLevel=2\n");
  const int folder = open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  QtProfileStore store(ProfileFile{path});
  store.WriteInt("Talk", "Level", 1);
  EXPECT_EQ(FileText(path), "[Talk]\nLevel=2\n");
  EXPECT_EQ(store.ReadInt("Talk", "Level", 0), 1);
  close(folder);
  store.WriteInt("Talk", "Level", 3);
  EXPECT_EQ(FileText(path), "[Talk]\nLevel=3\n");
}

// A settings file that is a FIFO, a device or a link to one is neither waited on nor replaced:
// the profile reads as its defaults and its writes stay in memory.
TEST(QtProfileStore, ASettingsFileThatIsNoRegularFileIsLeftAlone) {
  struct Case {
    const char* what;
    bool device;
    bool link;
  };
  for (const Case c : {Case{"fifo", false, false}, Case{"link to a fifo", false, true},
                       Case{"device", true, false}, Case{"link to a device", true, true}}) {
    if (c.device && geteuid() != 0) {
      std::printf("skipped \"%s\": making a device node needs root\n", c.what);
      continue;
    }
    QTemporaryDir dir;
    const QString special = dir.filePath("special");
    const QByteArray native = QFile::encodeName(special);
    ASSERT_EQ(c.device ? mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3))
                       : mkfifo(native.constData(), 0666),
              0);
    const QString path = c.link ? dir.filePath("Flashpal.conf") : special;
    if (c.link) {
      ASSERT_TRUE(QFile::link(special, path));
    }
    QtProfileStore store(ProfileFile{path});
    CompanionSettings settings;
    loadSettings(settings, store);
    EXPECT_EQ(settings.intervalMs, 30000) << c.what;
    WriteSetting(store, profile::kLevel, 1);
    EXPECT_EQ(ReadSetting(store, profile::kLevel), 1) << c.what;
    const struct stat after = StatOf(special);
    EXPECT_TRUE(c.device ? S_ISCHR(after.st_mode) : S_ISFIFO(after.st_mode)) << c.what;
    EXPECT_EQ(QFileInfo(path).isSymLink(), c.link) << c.what;
  }
}

// A link to a regular file keeps being a link: the file it leads to is replaced.
TEST(QtProfileStore, ALinkToARegularFileHasItsTargetReplaced) {
  QTemporaryDir dir;
  const QString target = dir.filePath("real.conf");
  const QString path = dir.filePath("Flashpal.conf");
  WriteText(target, "[Talk]\nLevel=2\n");
  ASSERT_TRUE(QFile::link(target, path));
  QtProfileStore(ProfileFile{path}).WriteInt("Talk", "Level", 0);
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  EXPECT_EQ(FileText(target), "[Talk]\nLevel=0\n");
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/note_codec.h"
#include "tests/support/memory_note_files.h"
#include "tests/support/note_bytes.h"
#include "tests/support/recording_profile_store.h"
#include "tests/support/scripted_prompts.h"
#include "wordkeep/logic/entry_check.h"
#include "wordkeep/logic/entry_editor.h"
#include "wordkeep/logic/first_book.h"
#include "wordkeep/logic/note_file_session.h"
#include "wordkeep/logic/recent_file_list.h"
#include "wordkeep/logic/status_texts.h"

namespace wordkit {
namespace {

using namespace std::string_literals;
using test_support::PromptEvent;
using test_support::ScriptedPrompts;

TEST(StatusTexts, PanesTellPositionAndCount) {
  EXPECT_EQ(SelectedWordStatus(0), u"지금 선택한 단어는 0번째 단어");
  EXPECT_EQ(SelectedWordStatus(1234), u"지금 선택한 단어는 1234번째 단어");
  EXPECT_EQ(WordCountStatus(0), u"단어장의 단어수 : 0단어");
  EXPECT_EQ(WordCountStatus(100000), u"단어장의 단어수 : 100000단어");
}

TEST(EntryCheck, RefusesWhatTheNoteFileCannotCarry) {
  struct Case {
    std::u16string_view word, yomigana, meaning;
    std::u16string_view namedField;  // empty when the entry can be stored
  };
  const Case cases[] = {
      {u"猫", u"ねこ", u"고양이; 야옹이", u"뜻"},
      {u"a;b", u"", u"", u"단어"},
      {u"犬", u"い\nぬ", u"개", u"요미가나"},
      {u"犬", u"いぬ", u"개\r", u"뜻"},
      {u"  ", u"", u"", u""},
      {u"", u"", u"", u""},
      {u"食べる", u"たべる", u"먹다, (식사를) 하다 & 드시다", u""},
  };
  for (const Case& c : cases) {
    const std::optional<std::u16string> message =
        UnstorableEntryMessage(c.word, c.yomigana, c.meaning);
    if (c.namedField.empty()) {
      EXPECT_FALSE(message.has_value());
      continue;
    }
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind(std::u16string(c.namedField) + u"에 ';' 기호나 줄바꿈이", 0), 0u);
  }
}

TEST(RecentFileList, NewestFirstEachOnceAtMostFour) {
  RecentFileList list({u"/a.note", u"", u"/b.note", u"/a.note"});
  EXPECT_EQ(list.Paths(), (std::vector<std::u16string>{u"/a.note", u"/b.note"}));
  for (auto path : {u"/c.note", u"/d.note", u"/e.note", u"/b.note"}) {
    list.Add(path);
  }
  EXPECT_EQ(list.Paths(),
            (std::vector<std::u16string>{u"/b.note", u"/e.note", u"/d.note", u"/c.note"}));
  list.Remove(u"/e.note");
  EXPECT_EQ(list.Paths(), (std::vector<std::u16string>{u"/b.note", u"/d.note", u"/c.note"}));
}

TEST(RecentFileList, TheProfileKeepsFile1To4AndNoKeyBeyondTheList) {
  test_support::RecordingProfileStore profile;
  profile.SetString("Recent File List", "File1", u"/old.note");
  profile.SetString("Recent File List", "File3", u"/gap.note");
  profile.SetString("Recent File List", "File4", u"/old.note");
  RecentFileList list = RecentFileList::Load(profile);
  EXPECT_EQ(profile.Reads(),
            (std::vector<test_support::ProfileRead>{{"Recent File List", "File1"},
                                                    {"Recent File List", "File2"},
                                                    {"Recent File List", "File3"},
                                                    {"Recent File List", "File4"}}));
  EXPECT_EQ(list.Paths(), (std::vector<std::u16string>{u"/old.note", u"/gap.note"}));

  list.Add(u"/new.note");
  list.Save(profile);
  EXPECT_EQ(profile.ReadString("Recent File List", "File1", u""), u"/new.note");
  EXPECT_EQ(profile.ReadString("Recent File List", "File2", u""), u"/old.note");
  EXPECT_EQ(profile.ReadString("Recent File List", "File3", u""), u"/gap.note");
  EXPECT_EQ(profile.ReadString("Recent File List", "File4", u"none"), u"none");
  EXPECT_EQ(RecentFileList::Load(profile).Paths(), list.Paths());
}

class NoteFileSessionTest : public ::testing::Test {
 protected:
  NoteFileSessionTest() { book_.AddWord(u"猫", u"ねこ", u"고양이"); }

  ScriptedPrompts prompts_;
  test_support::MemoryNoteFiles files_;
  NoteFileSession session_{prompts_, files_};
  WordBook book_;
};

TEST_F(NoteFileSessionTest, AFailedSaveThroughTheDialogIsReportedAndChangesNoPath) {
  files_.Fail(u"/full/book.note", FileProblem::DiskFull, u"No space left on device");
  prompts_.ScriptSave(u"/full/book.note");
  EXPECT_EQ(session_.Save(u"", book_).result, NoteFileSession::SaveResult::Failed);
  EXPECT_EQ(prompts_.Kinds(),
            (std::vector{PromptEvent::Kind::SaveDialog, PromptEvent::Kind::FileError}));
  EXPECT_EQ(session_.CurrentPath(), u"");
}

TEST_F(NoteFileSessionTest, AFailedAutomaticSaveSaysTheChangeIsNotOnDisk) {
  files_.Put(u"/disk/book.note", EncodeNoteFile(WordBook{}));
  ASSERT_TRUE(session_.Load(u"/disk/book.note", book_).has_value());
  files_.Fail(u"/disk/book.note", FileProblem::DiskFull, u"No space left on device");

  EXPECT_EQ(session_.Save(session_.CurrentPath(), book_).result,
            NoteFileSession::SaveResult::Failed);
  ASSERT_EQ(prompts_.Kinds(), std::vector{PromptEvent::Kind::Message});
  const std::u16string message = prompts_.Messages().front();
  EXPECT_NE(message.find(u"/disk/book.note"), std::u16string::npos);
  EXPECT_NE(message.find(u"No space left on device"), std::u16string::npos);
  EXPECT_NE(message.find(u"파일에는 저장되지 않았습니다"), std::u16string::npos);
  EXPECT_EQ(session_.CurrentPath(), u"/disk/book.note");  // the next change tries again
}

TEST_F(NoteFileSessionTest, OnlyAReadableFileBecomesCurrent) {
  files_.Put(u"/a.note", EncodeNoteFile(book_));
  ASSERT_TRUE(session_.Load(u"/a.note", book_).has_value());
  prompts_.ScriptOpen(u"/missing.note");
  EXPECT_FALSE(session_.Load(u"", book_).has_value());
  EXPECT_FALSE(session_.Load(u"/also-missing.note", book_).has_value());
  EXPECT_EQ(prompts_.Kinds(),
            (std::vector{PromptEvent::Kind::OpenDialog, PromptEvent::Kind::FileError,
                         PromptEvent::Kind::FileError}));
  EXPECT_EQ(session_.CurrentPath(), u"/a.note");
}

// A file that did not read cleanly is told once at load; the first save over it keeps the
// original under the first free backup name and says where; later saves keep nothing more.
TEST_F(NoteFileSessionTest, AMisreadFileIsToldAndKeptBeforeItIsFirstOverwritten) {
  struct Case {
    const char* name;
    std::string original;
    std::vector<std::u16string> takenNames;  // backups already there
    std::u16string told;                     // a line of the load's message
    std::u16string keptAs;
  };
  const Case cases[] = {
      {"LineFeedsAlone",
       "\xFF\xFE"
       "a\0;\0;\0;\0"
       "1\0\n\0"
       "b\0;\0;\0;\0"
       "1\0\n\0"s,
       {},
       u"- 1번째 줄이 CR 없이 LF로만 끝나서 다음 줄과 한 단어로 읽었습니다.",
       u"/d/book.note.bak"},
      {"TabSeparatedText",
       "a\tb\tc\n"s,
       {u"/d/book.note.bak"},
       u"- 단어장 파일의 맨 앞에 있어야 할 UTF-16 표시(BOM)가 없습니다.",
       u"/d/book.note.2.bak"},
      {"LineWithoutSeparator",
       test_support::NoteBytes(u"a;;;1\r\nword\n"),
       {u"/d/book.note.bak", u"/d/book.note.2.bak"},
       u"- 2번째 줄에 ';'가 없어서 빈 단어로 읽었습니다.",
       u"/d/book.note.3.bak"},
      {"Nul",
       test_support::NoteBytes(u"a;;;1\r\nb\0;;;1\n"s),
       {},
       u"- 2번째 줄에 NUL 문자가 있습니다.",
       u"/d/book.note.bak"},
      {"LoneSurrogate",
       test_support::NoteBytes(u"\xD800;;;1\n"),
       {},
       u"- 1번째 줄에 짝이 없는 UTF-16 문자(서로게이트)가 있습니다.",
       u"/d/book.note.bak"},
      {"OddLength",
       test_support::NoteBytes(u"a;;;1\n") + "z",
       {},
       u"- 파일 길이가 홀수 바이트여서 마지막 1바이트를 읽지 않았습니다.",
       u"/d/book.note.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompts prompts;
    test_support::MemoryNoteFiles files;
    NoteFileSession session(prompts, files);
    files.Put(u"/d/book.note", c.original);
    for (const std::u16string& taken : c.takenNames) {
      files.Put(taken, "taken");
    }
    WordBook book;
    ASSERT_TRUE(session.Load(u"/d/book.note", book).has_value());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    const std::u16string told = prompts.Messages().front();
    EXPECT_TRUE(told.starts_with(u"'/d/book.note' 파일은 단어장 파일 형식과 맞지 않아"));
    EXPECT_NE(told.find(c.told + u"\n"), std::u16string::npos);
    EXPECT_NE(told.find(u"'/d/book.note.bak'"), std::u16string::npos);
    prompts.Forget();

    book.AddWord(u"猫", u"ねこ", u"고양이");
    EXPECT_EQ(session.Save(session.CurrentPath(), book).result, NoteFileSession::SaveResult::Saved);
    EXPECT_EQ(prompts.Messages(), std::vector<std::u16string>{u"저장하기 전에 원래 파일을 '" +
                                                              c.keptAs + u"'에 보관했습니다."});
    EXPECT_EQ(files.Bytes(c.keptAs), c.original);
    EXPECT_EQ(files.Bytes(u"/d/book.note"), EncodeNoteFile(book));
    for (const std::u16string& taken : c.takenNames) {
      EXPECT_EQ(files.Bytes(taken), "taken");
    }
    prompts.Forget();
    EXPECT_EQ(session.Save(session.CurrentPath(), book).result, NoteFileSession::SaveResult::Saved);
    EXPECT_TRUE(prompts.Messages().empty());
  }
}

TEST_F(NoteFileSessionTest, ACleanFileIsNeitherToldNorKept) {
  files_.Put(u"/d/book.note", EncodeNoteFile(book_));
  ASSERT_TRUE(session_.Load(u"/d/book.note", book_).has_value());
  book_.AddWord(u"犬", u"いぬ", u"개");
  EXPECT_EQ(session_.Save(session_.CurrentPath(), book_).result,
            NoteFileSession::SaveResult::Saved);
  EXPECT_TRUE(prompts_.Events().empty());
  EXPECT_EQ(files_.Bytes(u"/d/book.note.bak"), std::nullopt);
}

// The first look at a load is the book of the file's first lines, told before the load ends.
TEST_F(NoteFileSessionTest, AFirstLookGivesTheBookOfTheFilesFirstLines) {
  WordBook saved;
  for (const char16_t* word : {u"犬", u"猫", u"鳥", u"魚", u"馬"}) {
    saved.AddWord(word, u"よみ", u"뜻");
  }
  files_.Put(u"/d/book.note", EncodeNoteFile(saved));
  for (const std::size_t rows : {std::size_t{2}, std::size_t{5}, std::size_t{9}}) {
    std::vector<std::vector<WordEntry>> told;
    const FirstRows first{rows, [&](std::unique_ptr<WordBook> book) {
                            std::vector<WordEntry> entries;
                            for (const WordEntryView entry : *book) {
                              entries.push_back(entry.ToEntry());
                            }
                            told.push_back(entries);
                          }};
    ASSERT_TRUE(session_.Load(u"/d/book.note", book_, {}, first).has_value());
    std::vector<WordEntry> expected;
    for (const WordEntryView entry : book_) {
      if (expected.size() < rows) {
        expected.push_back(entry.ToEntry());
      }
    }
    ASSERT_EQ(told.size(), 1u) << rows << " rows";
    EXPECT_EQ(told.front(), expected) << rows << " rows";
  }
}

// Without a copy of the original, the misread file is not written over.
TEST_F(NoteFileSessionTest, AMisreadFileThatCannotBeKeptIsNotOverwritten) {
  const std::string original = "a\tb\tc\n";
  files_.Put(u"/d/book.note", original);
  files_.Fail(u"/d/book.note.bak", FileProblem::AccessDenied, u"Permission denied");
  ASSERT_TRUE(session_.Load(u"/d/book.note", book_).has_value());
  prompts_.Forget();
  EXPECT_EQ(session_.Save(session_.CurrentPath(), book_).result,
            NoteFileSession::SaveResult::Failed);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  const std::u16string message = prompts_.Messages().front();
  EXPECT_TRUE(
      message.starts_with(u"원래 파일을 보관하지 못해서 '/d/book.note' 파일에 저장하지 "
                          u"않았습니다."));
  EXPECT_NE(message.find(u"Permission denied"), std::u16string::npos);
  EXPECT_EQ(files_.Bytes(u"/d/book.note"), original);
}

// Saved under another name, the misread file needs no copy; saved over later, it still does.
TEST_F(NoteFileSessionTest, OnlyASaveOverTheMisreadFileKeepsItsOriginal) {
  files_.Put(u"/d/book.note", "a\tb\tc\n");
  ASSERT_TRUE(session_.Load(u"/d/book.note", book_).has_value());
  prompts_.Forget();
  prompts_.ScriptSave(u"/d/other.note");
  EXPECT_EQ(session_.Save(u"", book_).result, NoteFileSession::SaveResult::Saved);
  EXPECT_EQ(files_.Bytes(u"/d/book.note.bak"), std::nullopt);
  EXPECT_EQ(files_.Bytes(u"/d/other.note.bak"), std::nullopt);
  prompts_.ScriptSave(u"/d/book.note");
  EXPECT_EQ(session_.Save(u"", book_).result, NoteFileSession::SaveResult::Saved);
  EXPECT_EQ(files_.Bytes(u"/d/book.note.bak"), "a\tb\tc\n");
}

// The entry editor over a book in memory. What the windows are told lands in the same log
// as the prompts, so the order of the two shows.
class EntryEditorTest : public ::testing::Test, public EntryEditDisplay {
 protected:
  void ClearEntry() override { shown_.push_back(u"clear@" + Step()); }
  void ShowWordCount() override {
    shown_.push_back(WordCountStatus(book_.Count()) + u"@" + Step());
  }
  std::u16string Step() const {
    const std::string n = std::to_string(prompts_.Events().size());
    return std::u16string(n.begin(), n.end());
  }
  std::string Saved() const { return files_.Bytes(u"/book.note").value_or("(none)"); }
  void OpenBook(const WordBook& contents) {
    files_.Put(u"/book.note", EncodeNoteFile(contents));
    ASSERT_TRUE(session_.Load(u"/book.note", book_).has_value());
  }

  ScriptedPrompts prompts_;
  test_support::MemoryNoteFiles files_;
  NoteFileSession session_{prompts_, files_};
  WordBook book_;
  std::vector<std::u16string> shown_;
  EntryEditor editor_{book_, session_, prompts_, *this};
};

TEST_F(EntryEditorTest, EachPressChangesTheBookThenRewritesTheCurrentFile) {
  OpenBook(WordBook{});
  using Row = EntryEdit::Row;
  struct Case {
    char op;  // a add, m modify, d delete
    std::u16string_view word, reading, meaning;
    Row row;
    std::size_t position;
    std::vector<std::u16string> messages;
    std::vector<std::u16string> shown;
    std::u16string_view file;  // the whole file afterwards
  };
  const Case cases[] = {
      {'a',
       u"b",
       u"비",
       u"bee",
       Row::Inserted,
       0,
       {},
       {u"clear@0", u"단어장의 단어수 : 1단어@0"},
       u"b;び;bee;1\n"},
      {'a',
       u"a",
       u"",
       u"ay",
       Row::Inserted,
       0,
       {},
       {u"clear@0", u"단어장의 단어수 : 2단어@0"},
       u"a;;ay;1\r\nb;び;bee;1\n"},
      {'a',
       u"b",
       u"x",
       u"y",
       Row::Changed,
       1,
       {u"같은 단어가 있습니다."},
       {},
       u"a;;ay;1\r\nb;び;bee;2\n"},
      {'m', u"a", u"사쿠라", u"", Row::Changed, 0, {}, {}, u"a;さくら;;2\r\nb;び;bee;2\n"},
      {'m',
       u"c",
       u"",
       u"sea",
       Row::Inserted,
       2,
       {},
       {u"clear@0", u"단어장의 단어수 : 3단어@0"},
       u"a;さくら;;2\r\nb;び;bee;2\r\nc;;sea;1\n"},
      {'a',
       u"",
       u"요미",
       u"m",
       Row::Untouched,
       3,
       {u"단어를 입력하세요"},
       {},
       u"a;さくら;;2\r\nb;び;bee;2\r\nc;;sea;1\n"},
      {'m',
       u"",
       u"",
       u"",
       Row::Untouched,
       3,
       {u"단어를 입력하세요"},
       {},
       u"a;さくら;;2\r\nb;び;bee;2\r\nc;;sea;1\n"},
      {'d',
       u"zzz",
       u"",
       u"",
       Row::Untouched,
       3,
       {},
       {u"단어장의 단어수 : 3단어@0"},
       u"a;さくら;;2\r\nb;び;bee;2\r\nc;;sea;1\n"},
      {'d',
       u"b",
       u"",
       u"",
       Row::Removed,
       1,
       {},
       {u"단어장의 단어수 : 2단어@0"},
       u"a;さくら;;2\r\nc;;sea;1\n"},
  };
  for (const Case& c : cases) {
    prompts_.Forget();
    shown_.clear();
    const int writes = files_.Writes();
    const EntryEdit edit = c.op == 'a'   ? editor_.Add(c.word, c.reading, c.meaning)
                           : c.op == 'm' ? editor_.Modify(c.word, c.reading, c.meaning)
                                         : editor_.Delete(c.word);
    const std::string label = std::string(1, c.op) + " case " + std::to_string(&c - cases);
    EXPECT_FALSE(edit.refused) << label;
    EXPECT_EQ(edit.row, c.row) << label;
    EXPECT_EQ(edit.position, c.position) << label;
    EXPECT_EQ(prompts_.Messages(), c.messages) << label;
    EXPECT_EQ(shown_, c.shown) << label;
    EXPECT_EQ(edit.saved, NoteFileSession::SaveResult::Saved) << label;
    EXPECT_EQ(files_.Writes(), writes + 1) << label;
    EXPECT_EQ(Saved(), test_support::NoteBytes(c.file)) << label;
  }
}

TEST_F(EntryEditorTest, WithoutACurrentFileTheSaveDialogComesAfterWhatTheChangeShows) {
  prompts_.ScriptSave(std::nullopt);
  editor_.Add(u"", u"", u"");
  EXPECT_EQ(prompts_.Kinds(),
            (std::vector{PromptEvent::Kind::Message, PromptEvent::Kind::SaveDialog}));

  prompts_.Forget();
  prompts_.ScriptSave(u"/book.note");
  const EntryEdit edit = editor_.Add(u"猫", u"네코", u"");
  EXPECT_EQ(prompts_.Kinds(), std::vector{PromptEvent::Kind::SaveDialog});
  EXPECT_EQ(shown_, (std::vector<std::u16string>{u"clear@0", u"단어장의 단어수 : 1단어@0"}));
  EXPECT_EQ(edit.saved, NoteFileSession::SaveResult::Saved);
  EXPECT_EQ(Saved(), test_support::NoteBytes(u"猫;ねこ;;1\n"));
  EXPECT_EQ(session_.CurrentPath(), u"/book.note");
}

TEST_F(EntryEditorTest, AnUnstorableEntryIsRefusedBeforeAnythingChangesOrIsSaved) {
  OpenBook(WordBook{});
  editor_.Add(u"keep", u"", u"");
  const std::string before = Saved();
  prompts_.Forget();
  shown_.clear();
  for (const EntryEdit& edit :
       {editor_.Add(u"a;b", u"", u""), editor_.Modify(u"keep", u"", u"x\ny")}) {
    EXPECT_TRUE(edit.refused);
    EXPECT_FALSE(edit.saved.has_value());
  }
  EXPECT_EQ(prompts_.Kinds(),
            (std::vector{PromptEvent::Kind::Message, PromptEvent::Kind::Message}));
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(book_.Find(u"keep")->repeatCount, 1);
  EXPECT_EQ(Saved(), before);
}

}  // namespace
}  // namespace wordkit

namespace wordkit {
namespace {

// A name is offered only for a book that is there: the companion's, when it has one; else the
// documents folder, where the caption says what to do.
TEST(FirstBookRequest, StartsWhereTheLastBookWasElseAtTheCompanionsBookElseInTheDocuments) {
  struct Case {
    std::vector<std::u16string> recent;
    std::u16string_view companionBook;
    std::u16string_view folder, name, caption;
  };
  const Case cases[] = {
      {{u"/home/u/단어/일본어.note", u"/tmp/old.note"},
       u"/home/u/.local/share/Wordkit/Flashpal/notebook.note",
       u"/home/u/단어",
       u"",
       u""},
      {{u"/top.note"}, u"/c/notebook.note", u"/", u"", u""},
      {{},
       u"/home/u/.local/share/Wordkit/Flashpal/notebook.note",
       u"/home/u/.local/share/Wordkit/Flashpal",
       u"notebook.note",
       u""},
      {{}, u"", u"/home/u/문서", u"", u"단어장을 열거나, 취소하면 빈 단어장으로 시작합니다"},
  };
  for (const Case& c : cases) {
    const FileDialogRequest request = FirstBookRequest(c.recent, c.companionBook, u"/home/u/문서");
    EXPECT_EQ(request.initialFolder, c.folder);
    EXPECT_EQ(request.initialName, c.name);
    EXPECT_EQ(request.caption, c.caption);
    EXPECT_EQ(request.filter, kNoteFileFilter);
  }
}

}  // namespace
}  // namespace wordkit

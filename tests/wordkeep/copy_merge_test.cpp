// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's merge of the conflict copies a sync engine left beside its book: asked once,
// merged over the base, saved through the checked save as one step, the copies to the trash.
#include "wordkeep/logic/copy_merge.h"

#include <gtest/gtest.h>

#include "core/note_codec.h"
#include "tests/support/memory_book_versions.h"
#include "tests/support/memory_note_files.h"
#include "tests/support/note_bytes.h"
#include "tests/support/scripted_prompts.h"
#include "wordkeep/logic/merge_texts.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;
using test_support::PromptEvent;

constexpr std::u16string_view kBook = u"/sync/notebook.note";
constexpr std::u16string_view kCopy = u"/sync/notebook.sync-conflict-20270102-093012-ABC2345.note";
constexpr std::u16string_view kNextcloudCopy =
    u"/sync/notebook (conflicted copy 2027-01-02 093012).note";

// Yesterday both machines had 猫 and 犬. Since, this one added 鳥 and counted 猫 once more;
// the other added 魚, changed 犬's meaning and deleted nothing.
constexpr std::u16string_view kBase = u"犬;いぬ;개;1\r\n猫;ねこ;고양이;1\n";
constexpr std::u16string_view kHere = u"犬;いぬ;개;1\r\n猫;ねこ;고양이;2\r\n鳥;とり;새;1\n";
constexpr std::u16string_view kThere =
    u"犬;いぬ;강아지;2\r\n猫;ねこ;고양이;1\r\n魚;さかな;물고기;1\n";
constexpr std::u16string_view kMerged =
    u"犬;いぬ;강아지;2\r\n猫;ねこ;고양이;2\r\n魚;さかな;물고기;1\r\n鳥;とり;새;1\n";

class CopyMergeTest : public ::testing::Test, public EntryEditDisplay {
 protected:
  CopyMergeTest() {
    files_.Put(std::u16string(kBook), NoteBytes(kHere));
    versions_.PutBase(NoteBytes(kBase));
    versions_.SetBookTime(100);
    EXPECT_TRUE(session_.Load(kBook, book_).has_value());
  }
  void ClearEntry() override {}
  void ShowWordCount() override {}

  std::optional<CopyMergeDone> Offer() { return merger_.Offer(editor_, session_, book_); }
  std::string OnDisk() const { return files_.Bytes(kBook).value_or("(none)"); }

  test_support::ScriptedPrompts prompts_;
  test_support::MemoryNoteFiles files_;
  test_support::MemoryBookVersions versions_;
  NoteFileSession session_{prompts_, files_, LoadOnTheSpot(), versions_};
  WordBook book_;
  EntryEditor editor_{book_, session_, prompts_, *this};
  CopyMerger merger_{versions_, prompts_};
};

TEST_F(CopyMergeTest, YesMergesSavesKeepsTheBaseAndTrashesTheCopy) {
  versions_.PutCopy(std::u16string(kCopy), NoteBytes(kThere), 200);
  prompts_.ScriptYesNo(true);
  const std::optional<CopyMergeDone> done = Offer();
  ASSERT_TRUE(done.has_value());
  const std::vector<PromptEvent> asked = prompts_.OfKind(PromptEvent::Kind::YesNo);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, u"다른 기기에서 바꾼 같은 단어장이 1개 있습니다. 합칠까요?");

  EXPECT_EQ(OnDisk(), NoteBytes(kMerged));
  EXPECT_EQ(EncodeNoteFile(book_), NoteBytes(kMerged));
  EXPECT_EQ(versions_.BaseBytes(), NoteBytes(kMerged)) << "what was saved is the base";
  EXPECT_EQ(versions_.Trashed(), std::vector<std::u16string>{std::u16string(kCopy)});
  EXPECT_EQ(done->copies, 1u);
  EXPECT_EQ(done->report.added, (std::vector<WordEntry>{{u"魚", u"さかな", u"물고기", 1}}));
  EXPECT_EQ(done->report.changed, (std::vector<WordEntry>{{u"犬", u"いぬ", u"강아지", 2}}));
  EXPECT_TRUE(done->report.deleted.empty());
  EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{});

  // One step of the history, which takes the merge back on the book and its file.
  EXPECT_EQ(editor_.History().UndoText(), u"실행 취소: 다른 기기의 단어장 1개 합치기");
  EXPECT_TRUE(editor_.Undo().done);
  EXPECT_EQ(OnDisk(), NoteBytes(kHere));
  // Nothing is offered again: the copy is gone.
  EXPECT_FALSE(Offer().has_value());
}

TEST_F(CopyMergeTest, NoIsAskedOnceUntilAnotherCopyComes) {
  versions_.PutCopy(std::u16string(kCopy), NoteBytes(kThere), 200);
  prompts_.ScriptYesNo(false);
  EXPECT_FALSE(Offer().has_value());
  EXPECT_FALSE(Offer().has_value()) << "not asked again (a second question would fail)";
  EXPECT_EQ(OnDisk(), NoteBytes(kHere));
  EXPECT_TRUE(versions_.Trashed().empty());
  EXPECT_EQ(versions_.Merges(), 0);

  // A second copy comes: both are offered, and merged together.
  versions_.PutCopy(std::u16string(kNextcloudCopy),
                    NoteBytes(u"犬;いぬ;개;1\r\n猫;ねこ;고양이;1\r\n馬;うま;말;1\n"), 150);
  prompts_.ScriptYesNo(true);
  const std::optional<CopyMergeDone> done = Offer();
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(prompts_.OfKind(PromptEvent::Kind::YesNo).back().text,
            u"다른 기기에서 바꾼 같은 단어장이 2개 있습니다. 합칠까요?");
  EXPECT_EQ(OnDisk(), NoteBytes(u"犬;いぬ;강아지;2\r\n猫;ねこ;고양이;2\r\n馬;うま;말;1\r\n魚;"
                                u"さかな;물고기;1\r\n鳥;とり;새;1\n"));
  EXPECT_EQ(versions_.CopiesLeft(), std::vector<std::u16string>{});
}

TEST_F(CopyMergeTest, NothingIsAskedWithoutACopyThatBringsAnything) {
  EXPECT_FALSE(Offer().has_value());
  // A copy the book holds already (merged on the other machine, say) is no reason to ask.
  versions_.PutCopy(std::u16string(kCopy), NoteBytes(kBase), 200);
  EXPECT_FALSE(Offer().has_value());
  EXPECT_TRUE(prompts_.Events().empty());
}

// The merge is saved as every change is, under the writers' lock: a save that cannot be made
// leaves the copy waiting and the base as it was.
TEST_F(CopyMergeTest, AFailedSaveLeavesTheCopyAndTheBase) {
  versions_.PutCopy(std::u16string(kCopy), NoteBytes(kThere), 200);
  struct Case {
    const char* name;
    bool lockHeld;
  };
  for (const Case& c :
       {Case{"another writer holds the lock", true}, Case{"the disk is full", false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(session_.Load(kBook, book_).has_value());  // without the change left unsaved
    if (c.lockHeld) {
      files_.HoldLock(true);
    } else {
      files_.Fail(std::u16string(kBook), FileProblem::DiskFull, u"No space left on device");
    }
    prompts_.Forget();
    prompts_.ScriptYesNo(true);
    EXPECT_FALSE(Offer().has_value());
    EXPECT_EQ(OnDisk(), NoteBytes(kHere));
    EXPECT_EQ(versions_.BaseBytes(), NoteBytes(kBase));
    EXPECT_TRUE(versions_.Trashed().empty());
    EXPECT_EQ(prompts_.Messages().size(), 1u) << "the save's failure is told";
    files_.HoldLock(false);
  }
}

TEST_F(CopyMergeTest, ACopyTheTrashRefusesStaysAndIsSaid) {
  versions_.PutCopy(std::u16string(kCopy), NoteBytes(kThere), 200);
  versions_.FailTrash(std::u16string(kCopy));
  prompts_.ScriptYesNo(true);
  ASSERT_TRUE(Offer().has_value());
  EXPECT_EQ(OnDisk(), NoteBytes(kMerged));
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].find(std::u16string(kCopy)), std::u16string::npos);
  EXPECT_FALSE(Offer().has_value()) << "merged once, never offered again";
}

TEST_F(CopyMergeTest, ChangedBothWaysTheNewerFileWins) {
  // The other machine changed 猫 too, and later than this one saved.
  versions_.PutCopy(std::u16string(kCopy), NoteBytes(u"犬;いぬ;개;1\r\n猫;ネコ;야옹이;2\n"), 200);
  files_.Put(std::u16string(kBook), NoteBytes(u"犬;いぬ;개;1\r\n猫;ねこ;집고양이;2\n"));
  ASSERT_TRUE(session_.Load(kBook, book_).has_value());
  prompts_.ScriptYesNo(true);
  const std::optional<CopyMergeDone> done = Offer();
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(OnDisk(), NoteBytes(u"犬;いぬ;개;1\r\n猫;ネコ;야옹이;3\n"));
  EXPECT_EQ(done->report.changedBothWays,
            (std::vector<MergeConflict>{{u"猫", u"ネコ", u"야옹이", false, u"ねこ", u"집고양이"}}));
  const std::vector<MergeReportGroup> groups = MergeReportGroups(done->report);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].title, u"양쪽에서 바뀐 단어 (1)");
  EXPECT_EQ(groups[0].rows[0][3], u"ねこ / 집고양이");
  EXPECT_EQ(MergeSummary(done->copies, done->report),
            u"다른 기기의 단어장 1개를 합쳤습니다: 1개 양쪽에서 바뀜.");
}

// The merge base is kept from every book the editor reads whole and every save.
TEST_F(CopyMergeTest, TheSessionTellsEveryReadAndWrite) {
  EXPECT_EQ(versions_.Seen(), 1) << "the load";
  editor_.Add(u"牛", u"", u"");
  EXPECT_EQ(versions_.Writes(), 1);
  files_.Put(std::u16string(kBook), NoteBytes(kThere));
  EXPECT_EQ(session_.Follow(book_), NoteFileSession::Followed::Reloaded);
  EXPECT_EQ(versions_.Seen(), 2) << "another program's save, followed";
  files_.Put(std::u16string(kBook), NoteBytes(kHere));
  editor_.Add(u"羊", u"", u"");
  EXPECT_EQ(versions_.Seen(), 3) << "another program's save, taken in before a save";
  EXPECT_EQ(versions_.Writes(), 2);
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "core/note_codec.h"
#include "core/review_log.h"
#include "core/word_book.h"
#include "flashpal/logic/review/review_day.h"
#include "flashpal/logic/review/review_session.h"
#include "tests/support/memory_review_logs.h"
#include "tests/support/note_bytes.h"
#include "tests/support/scripted_prompts.h"

namespace wordkit {
namespace {

using test_support::MemoryReviewLogs;
using test_support::PromptEvent;
using test_support::ScriptedPrompts;

constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kStart = 1704096000000;  // 2024-01-01T08:00:00Z

// A session over a book of four words (見る twice in the file), on a clock the test moves.
class ReviewSessionTest : public ::testing::Test {
 protected:
  ReviewSessionTest() {
    LoadBook(u"見る;みる;보다;1\r\n食べる;たべる;먹다;2\r\n見る;;;1\r\n飲む;のむ;마시다;1\r\n");
  }

  void LoadBook(std::u16string_view records) {
    entries.Clear();
    order.clear();
    const std::string bytes = test_support::NoteBytes(records);
    NoteRecordReader reader(bytes);
    NoteRecord record;
    while (reader.Next(record)) {
      entries.InsertIfAbsent(record);
      order.push_back(static_cast<std::uint32_t>(entries.PositionOf(record.word)));
    }
    session->BookChanged(u"/books/book.note", entries, order, std::nullopt);
  }

  std::unique_ptr<ReviewSession> Fresh() {
    return std::make_unique<ReviewSession>(
        ReviewSessionSeams{prompts, test_support::OpenerOf(logs), [this] { return now; },
                           UtcReviewDayStart},
        0.9, 20);
  }

  std::u16string WordAt(std::optional<std::size_t> position) const {
    return position ? std::u16string(entries.At(order[*position]).word) : u"(none)";
  }

  // This device's log, each line without its time.
  std::vector<std::string> Acts() const { return test_support::ActsOf(logs.Own()); }

  std::int64_t now = kStart;
  ScriptedPrompts prompts;
  MemoryReviewLogs logs;
  WordBook entries;
  std::vector<std::uint32_t> order;
  std::unique_ptr<ReviewSession> session = Fresh();
};

TEST_F(ReviewSessionTest, OneGradeAShowingTheOtherGradeReplacingIt) {
  EXPECT_EQ(WordAt(session->Next()), u"見る");  // new words in book order
  EXPECT_EQ(session->Reason(), ShowReason::New);
  ASSERT_TRUE(session->Grade(true));
  for (int press = 0; press < 20; ++press) {  // a key held down, or pressed again and again
    ASSERT_TRUE(session->Grade(true));
  }
  EXPECT_EQ(Acts(), (std::vector<std::string>{"good 見る"}));
  EXPECT_EQ(session->States()->Find("見る")->reviews, 1u);
  now += 1000;
  ASSERT_TRUE(session->Grade(false));
  ASSERT_TRUE(session->Grade(false));
  EXPECT_EQ(Acts(), (std::vector<std::string>{"good 見る", "undo 見る", "again 見る"}));
  EXPECT_EQ(session->ShowingGrade(), false);
  const fsrs::Memory* memory = session->States()->Find("見る");
  EXPECT_EQ(memory->reviews, 1u);
  EXPECT_EQ(memory->stability, fsrs::kWeights[0]);  // a first "몰랐다"
  // The next showing takes a grade of its own.
  now += kMinute;
  EXPECT_EQ(WordAt(session->Next()), u"見る");  // its one-minute step has come
  EXPECT_EQ(session->Reason(), ShowReason::Step);
  ASSERT_TRUE(session->Grade(true));
  EXPECT_EQ(session->States()->Find("見る")->reviews, 2u);
}

TEST_F(ReviewSessionTest, AGradeReplacesOnlyItsOwnWhenAnotherProgramOfTheDeviceGradedSince) {
  session->Next();
  ASSERT_TRUE(session->Grade(true));
  // wordnote, on this device, grades another word in between.
  logs.Put(logs.Device(), logs.Own() + std::to_string(now + 500) + "\tgood\t飲む\n");
  now += 1000;
  ASSERT_TRUE(session->Grade(false));
  EXPECT_EQ(Acts(), (std::vector<std::string>{"good 見る", "good 飲む", "again 見る"}));
  EXPECT_EQ(session->States()->Find("飲む")->reviews, 1u);
}

TEST_F(ReviewSessionTest, AnUndoBringsTheWordBackWithItsMemoryAsBefore) {
  session->Next();
  session->Grade(true);
  now += 10 * kMinute;
  session->Next();  // 見る's ten-minute step
  const fsrs::Memory before = *session->States()->Find("見る");
  session->Grade(true);
  EXPECT_EQ(session->States()->Find("見る")->phase, ReviewPhase::Review);
  now += kMinute;
  EXPECT_EQ(WordAt(session->Next()), u"食べる");
  EXPECT_EQ(WordAt(session->Undo()), u"見る");
  EXPECT_EQ(*session->States()->Find("見る"), before);
  EXPECT_FALSE(session->ShowingGrade().has_value());
  EXPECT_EQ(session->Reason(), ShowReason::Step);
  // A restart reads the same from the log, and takes back the grade before.
  session = Fresh();
  LoadBook(u"見る;みる;보다;1\r\n食べる;たべる;먹다;2\r\n見る;;;1\r\n飲む;のむ;마시다;1\r\n");
  EXPECT_EQ(WordAt(session->Undo()), u"見る");
  EXPECT_EQ(session->States()->Find("見る")->phase, ReviewPhase::New);
  EXPECT_FALSE(session->Undo().has_value());  // nothing of this device's left
  EXPECT_EQ(Acts(), (std::vector<std::string>{"good 見る", "good 見る", "undo 見る", "undo 見る"}));
}

TEST_F(ReviewSessionTest, StepsBackAndForthGoThroughWhatWasShownThenOnInReviewOrder) {
  std::vector<std::u16string> shown;
  for (int i = 0; i < 3; ++i) {
    shown.push_back(WordAt(session->Next()));
    now += 30000;
  }
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"見る", u"食べる", u"飲む"}));
  EXPECT_EQ(WordAt(session->Back()), u"食べる");
  EXPECT_EQ(WordAt(session->Back()), u"見る");
  EXPECT_EQ(WordAt(session->Back()), u"見る");  // the first one shown stays
  ASSERT_TRUE(session->Grade(false));           // a grade of that earlier showing
  EXPECT_EQ(WordAt(session->Forward()), u"食べる");
  EXPECT_EQ(WordAt(session->Forward()), u"飲む");
  now += kMinute;
  EXPECT_EQ(WordAt(session->Forward()), u"見る");  // past the last: the review order's next
  EXPECT_EQ(session->Reason(), ShowReason::Step);
  EXPECT_EQ(Acts(), (std::vector<std::string>{"again 見る"}));
}

TEST_F(ReviewSessionTest, TheRepeatCountRaisesTheFirstDifficulty) {
  session->Next();
  session->Next();  // 食べる, added twice
  session->Grade(true);
  EXPECT_EQ(session->States()->Find("食べる")->difficulty, fsrs::InitialDifficulty(true, 1) + 1);
}

TEST_F(ReviewSessionTest, AnEarlierReviewFileComesInOnceAsStartingStates) {
  logs.PutEarlierFile(
      "wordkit-review 1\nbook\t/books/book.note\n"
      "1705000000\t15\t3\t2500\t4\tK\t1703704000\t食べる\n"
      "1703704600\t0\t0\t2180\t2\tF\t1703704000\t見る\n"
      "1703704600\t99999\t0\t2180\t2\tF\t1703704000\t飲む\n"         // an interval out of range
      "1703704600\t0\t0\t2180\t2147483647\tF\t1703704000\t飲む\n");  // so is this count
  session->Next();
  ASSERT_EQ(logs.EarlierSetAsideDamaged(), false);
  EXPECT_EQ(Acts(), (std::vector<std::string>{"start 食べる", "start 見る"}));
  // Set aside only once what came from it is on the disk.
  EXPECT_EQ(logs.Trace(), (std::vector<std::string>{"append", "wait", "aside"}));
  const fsrs::Memory* eaten = session->States()->Find("食べる");
  EXPECT_EQ(eaten->phase, ReviewPhase::Review);
  EXPECT_EQ(eaten->stability, 15.0);
  EXPECT_EQ(eaten->dueMs, 1705000000000);
  EXPECT_EQ(eaten->reviews, 4u);
  EXPECT_EQ(session->States()->Find("見る")->phase, ReviewPhase::Relearning);
  ASSERT_EQ(prompts.Messages().size(), 1u);  // the two records left out, in one message
  EXPECT_EQ(prompts.Messages()[0], RefusedReviewLinesMessage(2, u"이전 복습 기록 파일"));
  // Read again (another book, then this one): nothing more comes in.
  session->BookChanged(u"/books/other.note", entries, order, std::nullopt);
  session->BookChanged(u"/books/book.note", entries, order, std::nullopt);
  session->Next();
  EXPECT_EQ(Acts().size(), 2u);
}

TEST_F(ReviewSessionTest, ADamagedEarlierFileIsSetAsideAndTold) {
  logs.PutEarlierFile("not a review file\n");
  session->Next();
  EXPECT_EQ(logs.EarlierSetAsideDamaged(), true);
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::u16string>{std::u16string(kDamagedReviewFileMessage)}));
}

TEST_F(ReviewSessionTest, LinesRefusedInTheLogsAreToldOnceAndTheRestCounts) {
  logs.Put("00000000000000bb", std::to_string(kStart - 3 * kMinute) + "\tgood\t見る\n" +
                                   "99999999999999999\tgood\t見る\n" +  // past the year 9999
                                   std::to_string(kStart - 2 * kMinute) + "\tmaybe\t見る\n");
  session->Next();
  EXPECT_EQ(session->States()->Find("見る")->reviews, 1u);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], RefusedReviewLinesMessage(2, u"00000000000000bb.log 2번째 줄"));
  logs.Put("00000000000000cc", std::to_string(kStart) + "\tgood\t飲む\n");  // a sync brings more
  session->Next();
  EXPECT_EQ(session->States()->Find("飲む")->reviews, 1u);
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(ReviewSessionTest, AGradeThatCannotBeKeptIsToldOnceAndLeavesNoMark) {
  logs.FailAppends(FileError{FileProblem::ReadOnlyDisk, u"/books/book.review/x.log", u"", 30});
  session->Next();
  EXPECT_FALSE(session->Grade(true));
  EXPECT_FALSE(session->ShowingGrade().has_value());
  EXPECT_FALSE(session->Grade(false));
  EXPECT_EQ(prompts.OfKind(PromptEvent::Kind::FileError).size(), 1u);
  EXPECT_EQ(session->States()->Find("見る"), nullptr);
}

TEST_F(ReviewSessionTest, AGradeGoesOnAtOnceAndIsOnTheDiskBeforeTheBookChanges) {
  session->Next();
  ASSERT_TRUE(session->Grade(true));
  EXPECT_EQ(Acts(), (std::vector<std::string>{"good 見る"}));  // in the log for every reader
  EXPECT_FALSE(logs.Unsynced().empty());                       // without waiting for the disk
  session->BookChanged(u"/books/other.note", entries, order, std::nullopt);
  EXPECT_TRUE(logs.Unsynced().empty());
  session->Next();
  ASSERT_TRUE(session->Grade(true));
  session->FinishWriting();  // the companion's end, or its bubble going
  EXPECT_TRUE(logs.Unsynced().empty());
  EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(ReviewSessionTest, AFailedSyncIsToldAtTheNextStepOnceABookAndTheGradeStays) {
  const FileError failed{FileProblem::Other, u"/books/book.review/x.log", u"", EIO};
  session->Next();
  ASSERT_TRUE(session->Grade(true));
  logs.FailSync(failed);
  EXPECT_TRUE(prompts.Events().empty());
  now += kMinute;
  session->Next();
  ASSERT_EQ(prompts.OfKind(PromptEvent::Kind::FileError).size(), 1u);
  EXPECT_EQ(prompts.OfKind(PromptEvent::Kind::FileError)[0].fileError.systemError, EIO);
  EXPECT_EQ(session->States()->Find("見る")->reviews, 1u);
  ASSERT_TRUE(session->Grade(true));  // grades go on, and the same trouble is told once
  logs.FailSync(failed);
  session->Showing(0);
  EXPECT_EQ(prompts.OfKind(PromptEvent::Kind::FileError).size(), 1u);
  // Another book tells its own; so does waiting for the disk at the end.
  session->BookChanged(u"/books/other.note", entries, order, std::nullopt);
  session->Next();
  ASSERT_TRUE(session->Grade(false));
  logs.FailSync(failed);
  session->FinishWriting();
  EXPECT_EQ(prompts.OfKind(PromptEvent::Kind::FileError).size(), 2u);
}

TEST_F(ReviewSessionTest, NothingIsReadUntilAGradeOrTheReviewOrder) {
  session->Showing(2);  // book order: the second 見る
  EXPECT_EQ(logs.Reads(), 0);
  ASSERT_TRUE(session->Grade(true));
  EXPECT_EQ(logs.Reads(), 1);
  EXPECT_EQ(Acts(), (std::vector<std::string>{"good 見る"}));
  // In book order too an undo brings the word back: it is on show, and stays where it is.
  EXPECT_EQ(session->Undo(), std::optional<std::size_t>(2));
}

}  // namespace
}  // namespace wordkit

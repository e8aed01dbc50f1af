// SPDX-License-Identifier: GPL-3.0-or-later
// `wordnote review` run as a user runs it: the hand-worked figures of the memory model, two
// devices' logs in one book folder, undo, the day's numbers and what it refuses.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/review_file.h"
#include "core/review_time.h"
#include "core/utf.h"
#include "files/review_log_files.h"
#include "tests/support/fsrs_table.h"
#include "tests/support/note_bytes.h"
#include "tests/wordnote/program_runner.h"

namespace wordkit {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

const std::string kProgram = WORDNOTE_PROGRAM;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream cells(line);
  std::string cell;
  while (std::getline(cells, cell, '\t')) {
    fields.push_back(cell);
  }
  return fields;
}

// The line of a word in the output, split at its tabs; empty when the word has none.
std::vector<std::string> LineOf(const std::string& out, const std::string& word) {
  std::stringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with(word + '\t')) {
      return Fields(line);
    }
  }
  return {};
}

class ReviewProgramTest : public ::testing::Test {
 protected:
  ReviewProgramTest() {
    Keep("XDG_STATE_HOME");
    Keep("XDG_CONFIG_HOME");
    Keep("TZ");
    setenv("TZ", "UTC", 1);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    Machine("one");
    fs::create_directories(folder_ / "books");
    WriteFile(Book(), test_support::NoteBytes(u"先生;せんせい;선생님;1\r\n見る;みる;보다;1\r\n"
                                              u"早い;はやい;빠르다;1\r\n行く;いく;가다;1\r\n"
                                              u"食べる;たべる;먹다;3\r\n"));
  }
  ~ReviewProgramTest() override {
    for (const auto& [name, value] : kept_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  // Runs as the user of another machine from now on: a state folder (and device) of its own.
  void Machine(const std::string& name) { setenv("XDG_STATE_HOME", (folder_ / name).c_str(), 1); }
  fs::path Book() const { return folder_ / "books" / "book.note"; }

  ProgramRun Review(std::vector<std::string> args) {
    args.insert(args.begin(), {"review", Book().string()});
    return test_support::RunProgram(kProgram, args, "/dev/null", folder_.Path());
  }
  std::string Listed(const std::string& at) {
    const ProgramRun run = Review({"--at", at});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  ScratchFolder folder_;

 private:
  void Keep(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    kept_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> kept_;
};

TEST_F(ReviewProgramTest, GradesGiveTheFiguresWorkedByHand) {
  std::map<std::string, int> grades;
  for (const test_support::FsrsStep& step :
       test_support::ReadFsrsTable(WORDKIT_REVIEW_DATA "/fsrs_sequences.tsv")) {
    SCOPED_TRACE(step.word + " " + step.at);
    if (step.recallBefore != "-") {
      EXPECT_EQ(LineOf(Listed(step.at), step.word).at(4), step.recallBefore);
    }
    const ProgramRun graded = Review({"--grade", step.word, step.grade, "--at", step.at});
    ASSERT_EQ(graded.status, 0) << graded.err;
    EXPECT_EQ(graded.out, "");
    const std::vector<std::string> line = LineOf(Listed(step.at), step.word);
    ASSERT_EQ(line.size(), 9u);
    EXPECT_EQ(line[1], step.state);
    EXPECT_EQ(line[2], step.stability);
    EXPECT_EQ(line[3], step.difficulty);
    EXPECT_EQ(line[4], "1.0000");
    EXPECT_EQ(line[5], std::to_string(step.interval));
    const std::int64_t due = UtcMsOf(*ParseIsoMoment(line[6]), 0);
    EXPECT_GE(due, UtcMsOf(*ParseIsoMoment(step.dueFrom), 0)) << line[6];
    EXPECT_LE(due, UtcMsOf(*ParseIsoMoment(step.dueTo), 0)) << line[6];
    EXPECT_EQ(line[7], std::to_string(++grades[step.word]));
    EXPECT_EQ(line[8], std::to_string(step.lapses));
  }
  // One line per graded word, in book order.
  const std::string out = Listed("2024-04-01T00:00:00Z");
  std::vector<std::string> words;
  std::stringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    words.push_back(Fields(line)[0]);
  }
  EXPECT_EQ(words, (std::vector<std::string>{"先生", "見る", "早い", "行く", "食べる"}));
}

TEST_F(ReviewProgramTest, TwoDevicesLogsGiveTheSameOutputWhicheverMachineReadsThem) {
  ASSERT_EQ(Review({"--grade", "先生", "good", "--at", "2024-01-01T00:00:00Z"}).status, 0);
  ASSERT_EQ(Review({"--grade", "見る", "again", "--at", "2024-01-01T00:00:00Z"}).status, 0);
  Machine("two");
  // At the same moment as one's grades: the lower device id counts first, on every machine.
  ASSERT_EQ(Review({"--grade", "先生", "again", "--at", "2024-01-01T00:00:00Z"}).status, 0);
  ASSERT_EQ(Review({"--grade", "見る", "good", "--at", "2024-01-01T00:05:00Z"}).status, 0);
  ASSERT_EQ(Review({"--grade", "先生", "good", "--at", "2024-01-01T00:10:00Z"}).status, 0);
  std::vector<std::string> logs;
  for (const auto& entry : fs::directory_iterator(folder_ / "books" / "book.review")) {
    logs.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(logs.size(), 2u);  // one log a device, beside the book
  const std::string onTwo = Listed("2024-01-02T00:00:00Z");
  Machine("one");
  EXPECT_EQ(Listed("2024-01-02T00:00:00Z"), onTwo);
  // A third machine that has only a copy of the book's folder.
  fs::copy(folder_ / "books", folder_ / "copy", fs::copy_options::recursive);
  Machine("three");
  const ProgramRun elsewhere = test_support::RunProgram(
      kProgram,
      {"review", (folder_ / "copy" / "book.note").string(), "--at", "2024-01-02T00:00:00Z"},
      "/dev/null", folder_.Path());
  EXPECT_EQ(elsewhere.out, onTwo);
  EXPECT_EQ(LineOf(onTwo, "先生").at(7), "3");
  EXPECT_FALSE(fs::exists(folder_ / "three" / "Wordkit" / "device"));  // reading writes nothing
}

TEST_F(ReviewProgramTest, AnUndoTakesBackThisDevicesLastGrade) {
  ASSERT_EQ(Review({"--grade", "先生", "good", "--at", "2024-01-01T00:00:00Z"}).status, 0);
  const std::string before = Listed("2024-01-01T00:05:00Z");
  ASSERT_EQ(Review({"--grade", "先生", "again", "--at", "2024-01-01T00:01:00Z"}).status, 0);
  ASSERT_EQ(Review({"--undo", "--at", "2024-01-01T00:02:00Z"}).status, 0);
  EXPECT_EQ(Listed("2024-01-01T00:05:00Z"), before);
  Machine("two");  // another device has nothing of its own to take back
  const ProgramRun none = Review({"--undo"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no grade to take back"), std::string::npos) << none.err;
}

TEST_F(ReviewProgramTest, TheDaysNumbersAsTheReviewWindowShowsThem) {
  fs::create_directories(folder_ / "config" / "Wordkit");
  WriteFile(folder_ / "config" / "Wordkit" / "Flashpal.conf", "[Talk]\nNewWordsPerDay=3\n");
  ASSERT_EQ(Review({"--grade", "先生", "good", "--at", "2024-01-01T05:00:00Z"}).status, 0);
  ASSERT_EQ(Review({"--grade", "見る", "again", "--at", "2024-01-01T05:00:00Z"}).status, 0);
  const ProgramRun run = Review({"--stats", "--at", "2024-01-01T06:00:00Z"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(
      run.out.starts_with("due-now\t2\ndue-today\t2\nnew-today\t2\nleft-today\t1\n"
                          "reviews-today\t2\nretention-30-days\t-\ndue-day-0\t2\n"))
      << run.out;
  EXPECT_NE(run.out.find("due-day-29\t0\n"), std::string::npos);
}

TEST_F(ReviewProgramTest, TheDesiredRecallOfTheCompanionSetsTheIntervals) {
  fs::create_directories(folder_ / "config" / "Wordkit");
  WriteFile(folder_ / "config" / "Wordkit" / "Flashpal.conf", "[Talk]\nDesiredRetention=80\n");
  for (const char* at : {"2024-01-01T00:00:00Z", "2024-01-01T00:10:00Z"}) {
    ASSERT_EQ(Review({"--grade", "先生", "good", "--at", at}).status, 0);
  }
  // S 2.3065 at 80 %: 2.3065 / F (0.8^(-1/w20) - 1) = 7.65 days.
  EXPECT_EQ(LineOf(Listed("2024-01-01T00:10:00Z"), "先生").at(5), "8");
}

TEST_F(ReviewProgramTest, WhatItRefuses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string said;
  };
  const std::vector<Case> cases = {
      {{"--grade", "없는말", "good"}, 1, "is no word of the book"},
      {{"--grade", "先生", "maybe"}, 2, "--grade takes again or good"},
      {{"--grade", "先生"}, 2, "--grade needs the word and again or good"},
      {{"--at", "yesterday"}, 2, "is no moment in ISO 8601"},
      {{"--at", "10000-01-01"}, 2, "is no moment in ISO 8601"},
      {{"--undo", "--stats"}, 2, "one at a time"},
      {{"--to", "csv"}, 2, "does not belong to review"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Review(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
  const ProgramRun stdin =
      test_support::RunProgram(kProgram, {"review", "-"}, "/dev/null", folder_.Path());
  EXPECT_EQ(stdin.status, 2);
  EXPECT_FALSE(fs::exists(folder_ / "books" / "book.review"));
}

TEST_F(ReviewProgramTest, LogLinesOutOfRangeAreLeftOutAndToldOnce) {
  fs::create_directories(folder_ / "books" / "book.review");
  WriteFile(folder_ / "books" / "book.review" / "00000000000000bb.log",
            "1704067200000\tgood\t先生\n"
            "1704067200000\tstart review 10 5 0 2147483647 0\t先生\n"  // a count past the range
            "253402300800000\tgood\t先生\n"                            // past the year 9999
            "1704067200000\tgood\t先생\t\n"                            // a raw tab
            "1704067260000\tgood\t先生");                              // cut short: no event
  const ProgramRun run = Review({"--at", "2024-01-01T00:05:00Z"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(LineOf(run.out, "先生").at(7), "1");
  EXPECT_EQ(run.err,
            "wordnote: " + Book().string() +
                ": 3 lines of the review logs left out, unreadable or out of range (the first: "
                "00000000000000bb.log line 2)\n");
}

TEST_F(ReviewProgramTest, AnEarlierReviewFileIsReadAndBroughtInOnceByTheFirstGrade) {
  const std::string real = fs::canonical(Book()).string();
  const fs::path earlier =
      folder_ / "one" / "Wordkit" / std::string(ToUtf8(ReviewFileName(*FromUtf8(real))));
  fs::create_directories(earlier.parent_path());
  WriteFile(earlier, "wordkit-review 1\nbook\t" + real +
                         "\n1705000000\t15\t3\t2500\t4\tK\t1703704000\t行く\n");
  const std::string read = Listed("2024-01-05T00:00:00Z");
  EXPECT_EQ(LineOf(read, "行く"),
            (std::vector<std::string>{"行く", "review", "15.0000", "6.6285", "0.9359", "15",
                                      "2024-01-11T19:06:40Z", "4", "0"}));
  EXPECT_TRUE(fs::exists(earlier));  // reading leaves it where it is
  ASSERT_EQ(Review({"--grade", "見る", "good", "--at", "2024-01-05T00:00:00Z"}).status, 0);
  EXPECT_TRUE(fs::is_regular_file(earlier.string() + ".converted"));
  EXPECT_EQ(LineOf(Listed("2024-01-05T00:00:00Z"), "行く"), LineOf(read, "行く"));
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/review_file.h"
#include "core/review_log.h"
#include "core/review_time.h"

namespace wordkit {
namespace {

// Checks that review events survive a trip through their text log, that malformed log lines are
// refused one by one, that ISO 8601 moments parse and print, and that an earlier tab-separated
// review file can still be read. The log tests encode events with EncodeReviewEvent and drain the
// joined text through ReviewLogReader, mostly by way of ReadAll. A reader is run until Next
// returns false, and its counts are asked for after that. The word in a log line is escaped text,
// so ReadAll decodes it before it builds an event.
std::vector<ReviewEvent> ReadAll(std::string_view bytes, std::size_t* refused = nullptr) {
  ReviewLogReader reader(bytes);
  std::vector<ReviewEvent> events;
  ReviewLogLine line;
  while (reader.Next(line)) {
    events.push_back({line.atMs, line.act, *WordOfReviewText(line.word), line.start});
  }
  // Read after the loop, so that the count covers the lines up to the end of the bytes.
  if (refused != nullptr) {
    *refused = reader.Refused();
  }
  return events;
}

TEST(ReviewLogTest, EventsComeBackUnitForUnit) {
  ReviewStart start;
  start.phase = ReviewPhase::Relearning;
  // The sum is 0.30000000000000004, which takes 17 significant digits. A writer that rounded to
  // fewer would give back another double and fail the comparison of events below.
  start.stability = 0.1 + 0.2;  // a number to_chars writes in full
  start.difficulty = 9.3085825998069474;
  // The due time and the review count sit on their upper limits, which are themselves allowed.
  start.dueMs = kLatestReviewMs;
  start.reviews = kMostReviewCount;
  start.lapses = 3;
  // The times go up and down, so the reader may not demand or impose an order. The Undo word holds
  // what a line cannot carry raw: a tab, a backslash before the letter n, a real line feed and a
  // carriage return. Its two lone surrogates are kept apart by an x, since D800 directly followed
  // by DC00 would be a valid pair.
  const std::vector<ReviewEvent> events = {
      {0, ReviewAct::Good, u"見る", {}},
      {kLatestReviewMs, ReviewAct::Again, u"", {}},  // a book may hold the empty word
      {1704067200000,
       ReviewAct::Undo,
       u"a\tb\\n\nc\r" + std::u16string(1, char16_t(0xD800)) + u"x" +
           std::u16string(1, char16_t(0xDC00)),
       {}},
      {1704067200001, ReviewAct::Good, u"𠮷野家 a b", {}},  // a pair is text, blanks are too
      {1704067200002, ReviewAct::Start, u"食べる", start},
  };
  std::string log;
  for (const ReviewEvent& event : events) {
    const std::optional<std::string> line = EncodeReviewEvent(event);
    ASSERT_TRUE(line.has_value());
    // The line feed ends an event, so one inside the word has to be escaped or the event would
    // read back as two lines.
    EXPECT_EQ(std::count(line->begin(), line->end(), '\n'), 1);
    log += *line;
  }
  // A surrogate pair goes out as plain UTF-8. Only a lone surrogate, for which UTF-8 has no form,
  // needs the escape.
  EXPECT_NE(log.find("𠮷野家"), std::string::npos);
  EXPECT_NE(log.find("\\uD800"), std::string::npos);
  // Starts at 1 so that the 0 expected below must have come from the reader.
  std::size_t refused = 1;
  EXPECT_EQ(ReadAll(log, &refused), events);
  EXPECT_EQ(refused, 0u);
}

TEST(ReviewLogTest, NothingIsWrittenThatTheReaderWouldRefuse) {
  ReviewStart bad;
  bad.stability = 0;
  // Each event breaks one rule and is otherwise valid. The long word fills the line limit by
  // itself, so the time, the act and the tabs push the line past it.
  const std::vector<std::pair<const char*, ReviewEvent>> cases = {
      {"before 1970", {-1, ReviewAct::Good, u"w", {}}},
      {"after the year 9999", {kLatestReviewMs + 1, ReviewAct::Good, u"w", {}}},
      {"no stability", {0, ReviewAct::Start, u"w", bad}},
      {"a word too long for a line",
       {0, ReviewAct::Good, std::u16string(kLongestReviewLine, u'w'), {}}},
  };
  for (const auto& [name, event] : cases) {
    EXPECT_FALSE(EncodeReviewEvent(event).has_value()) << name;
  }
}

TEST(ReviewLogTest, EachLineThatIsNoEventIsRefusedByItself) {
  const std::string good = "1704067200000\tgood\tw\n";
  // A start is spelt as phase, stability, difficulty, due, reviews, lapses. Several cases lie just
  // past a limit: 253402300800000 is one millisecond after the latest time, and 1000000001 is one
  // over a billion. The time of 16 digits has the value 1, so it is its length that is refused.
  // The carriage return of a CR LF ending counts as a raw character of the word, and C0 AF is a
  // two-byte spelling of the slash.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no tabs", "1704067200000 good w\n"},
      {"one tab", "1704067200000\tgood\n"},
      {"an empty line", "\n"},
      {"a sign", "+1704067200000\tgood\tw\n"},
      {"a negative time", "-1\tgood\tw\n"},
      {"a time past the year 9999", "253402300800000\tgood\tw\n"},
      {"a time of 16 digits", "0000000000000001\tgood\tw\n"},
      {"an unknown act", "1704067200000\tknown\tw\n"},
      {"an act in capitals", "1704067200000\tGOOD\tw\n"},
      {"a start without numbers", "1704067200000\tstart review\tw\n"},
      {"a start of a new word", "1704067200000\tstart new 1 5 0 0 0\tw\n"},
      {"a stability of 0", "1704067200000\tstart review 0 5 0 0 0\tw\n"},
      {"a difficulty of 11", "1704067200000\tstart review 1 11 0 0 0\tw\n"},
      {"an infinite stability", "1704067200000\tstart review inf 5 0 0 0\tw\n"},
      {"a count past a billion", "1704067200000\tstart review 1 5 0 1000000001 0\tw\n"},
      {"a count of INT_MAX", "1704067200000\tstart review 1 5 0 0 2147483647\tw\n"},
      {"a due past the year 9999", "1704067200000\tstart review 1 5 253402300800000 0 0\tw\n"},
      {"a seventh number", "1704067200000\tstart review 1 5 0 0 0 0\tw\n"},
      {"a bad escape", "1704067200000\tgood\tw\\q\n"},
      {"a cut escape", "1704067200000\tgood\tw\\u12\n"},
      {"a raw tab in the word", "1704067200000\tgood\tw\tv\n"},
      {"a line ended by CR LF", "1704067200000\tgood\tw\r\n"},
      {"invalid UTF-8", "1704067200000\tgood\t\xff\xfe\n"},
      {"an overlong UTF-8 form", "1704067200000\tgood\t\xc0\xaf\n"},
      {"a line too long", "1704067200000\tgood\t" + std::string(kLongestReviewLine, 'w') + "\n"},
  };
  for (const auto& [name, line] : cases) {
    std::size_t refused = 0;
    // The bad line stands between two good ones. Two events and one refusal show that reading
    // resumes after the next line feed.
    const std::vector<ReviewEvent> events = ReadAll(good + line + good, &refused);
    EXPECT_EQ(events.size(), 2u) << name;
    EXPECT_EQ(refused, 1u) << name;
  }
  const std::string twoRefused = good + "x\n" + good + "y\n";
  ReviewLogReader reader(twoRefused);
  ReviewLogLine line;
  while (reader.Next(line)) {
  }
  EXPECT_EQ(reader.Refused(), 2u);
  EXPECT_EQ(reader.FirstRefusedLine(), 2u);
}

TEST(ReviewLogTest, ALastLineWithoutItsLineFeedIsNoEventAndNoRefusal) {
  // The line feed is what completes an event: the first tail lacks nothing else and is still left
  // out. The other two stop inside the time and inside an escape. TornTail reports such an end,
  // because the refusal count stays 0.
  for (const std::string tail : {"1704067200000\tgood\tw", "17040", "1704067200000\tgood\tw\\"}) {
    const std::string log = "1704067200000\tgood\tw\n" + tail;
    ReviewLogReader reader(log);
    ReviewLogLine line;
    int events = 0;
    while (reader.Next(line)) {
      ++events;
    }
    EXPECT_EQ(events, 1) << tail;
    EXPECT_EQ(reader.Refused(), 0u) << tail;
    EXPECT_TRUE(reader.TornTail()) << tail;
  }
}

TEST(ReviewLogTest, AWordSpeltWithOtherEscapesIsTheSameWord) {
  // One key per word, however a hand-edited log spells it.
  const std::string log = "1\tgood\t\\u898B\\u308B\n2\tgood\t見る\n3\tgood\t\\u0041\\\\\n";
  ReviewLogReader reader(log);
  ReviewLogLine line;
  std::vector<std::string> words;
  while (reader.Next(line)) {
    words.emplace_back(line.word);
  }
  EXPECT_EQ(words, (std::vector<std::string>{"見る", "見る", "A\\\\"}));
  // ReviewWordText gives the same spelling for a decoded word, so its result can be compared with
  // a line's word as a string.
  EXPECT_EQ(ReviewWordText(u"A\\"), "A\\\\");
}

TEST(ReviewTimeTest, MomentsAsIso8601WritesThem) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> utcMs;  // with the moment's own zone, or read as UTC
  };
  // The zoned cases name one instant: 18:30:15 less 9 hours and 04:00:15 plus 5:30 are both
  // 09:30:15 UTC. A fraction of .25 is 250 ms, and ,1234 comes out as 123 ms. A zone may be hours
  // alone, but a time of day may not.
  const std::vector<Case> cases = {
      {"2024-01-01", 1704067200000},
      {"2024-01-01T09:30", 1704101400000},
      {"2024-01-01 09:30:15", 1704101415000},
      {"2024-01-01T09:30:15.25Z", 1704101415250},
      {"2024-01-01T09:30:15,1234Z", 1704101415123},
      {"2024-01-01T18:30:15+09:00", 1704101415000},
      {"2024-01-01T04:00:15-0530", 1704101415000},
      {"2024-01-01T18:30:15+09", 1704101415000},
      {"2024-02-29T00:00Z", 1709164800000},
      {"9999-12-31T23:59:59.999Z", kLatestReviewMs},
      {"2023-02-29", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-01-01T24:00", std::nullopt},
      {"2024-01-01T09:60", std::nullopt},
      {"2024-01-01T09", std::nullopt},
      {"2024-1-1", std::nullopt},
      {"2024-01-01T09:30Zed", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<IsoMoment> moment = ParseIsoMoment(c.text);
    // Stops the test on a mismatch, since the body below dereferences both optionals.
    ASSERT_EQ(moment.has_value(), c.utcMs.has_value()) << c.text;
    if (moment) {
      EXPECT_EQ(UtcMsOf(*moment, moment->zoneMinutes.value_or(0)), *c.utcMs) << c.text;
    }
  }
  EXPECT_FALSE(ParseIsoMoment("2024-01-01T09:30")->zoneMinutes.has_value());  // local time
  // The fraction is cut, not rounded: the .999 of the latest moment must not carry into the year
  // 10000.
  EXPECT_EQ(FormatIsoUtc(1704101415250), "2024-01-01T09:30:15Z");
  EXPECT_EQ(FormatIsoUtc(kLatestReviewMs), "9999-12-31T23:59:59Z");
  EXPECT_EQ(FormatIsoUtc(0), "1970-01-01T00:00:00Z");
}

TEST(EarlierReviewFileTest, EachRecordWithAValueOutOfRangeIsRefusedByItself) {
  const std::string head = "wordkit-review 1\nbook\t/books/b.note\n";
  // The fields are due time, interval in days, repetitions, easiness in thousandths, grade count,
  // last grade, a second time and the word. Both times are in seconds, unlike the milliseconds of
  // the log.
  const std::string good = "1700600000\t6\t2\t2500\t3\tK\t1700000000\t見る\n";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a grade count of INT_MAX", "1700000600\t0\t0\t2180\t2147483647\tF\t1700000000\tw\n"},
      {"a count past INT_MAX", "1700000600\t0\t0\t2180\t2147483648\tF\t1700000000\tw\n"},
      {"no grade at all", "1700000600\t0\t0\t2180\t0\tF\t1700000000\tw\n"},
      {"an interval of a million days", "1700000600\t1000000\t0\t2180\t2\tF\t1700000000\tw\n"},
      {"an easiness under 1.3", "1700000600\t1\t1\t1299\t2\tK\t1700000000\tw\n"},
      {"repetitions past a million", "1700000600\t1\t1000001\t2500\t2\tK\t1700000000\tw\n"},
      {"a due past the year 9999", "253402300800\t1\t1\t2500\t2\tK\t1700000000\tw\n"},
      {"a negative time", "1700000600\t1\t1\t2500\t2\tK\t-1\tw\n"},
      {"an unknown grade", "1700000600\t1\t1\t2500\t2\tX\t1700000000\tw\n"},
      {"too few fields", "1700000600\t1\t1\t2500\tw\n"},
      {"a bad escape", "1700000600\t1\t1\t2500\t2\tK\t1700000000\tw\\q\n"},
  };
  for (const auto& [name, line] : cases) {
    // The good record appears twice with the same word and both copies are kept, so decoding does
    // not merge repeated words.
    const std::optional<ReviewFile> file = DecodeReviewFile(head + good + line + good);
    ASSERT_TRUE(file.has_value()) << name;
    EXPECT_EQ(file->refusedLines, 1u) << name;
    EXPECT_EQ(file->records.size(), 2u) << name;
  }
  // The first 20 bytes end just after the easiness and its tab. Here a cut last line counts as
  // refused, where the log reader reports a torn tail instead.
  const std::optional<ReviewFile> cut = DecodeReviewFile(head + good + good.substr(0, 20));
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->refusedLines, 1u);
  EXPECT_EQ(cut->records.at(0),
            (ReviewRecord{u"見る", 2, 2500, 6, 1700600000, 3, ReviewGrade::Known, 1700000000}));
  EXPECT_EQ(cut->bookPath, u"/books/b.note");
  // A fault in the two header lines costs the whole file, not one record: empty text, another
  // format number, no book line, or a misspelt key.
  for (const char* notOne :
       {"", "wordkit-review 2\nbook\t/b\n", "wordkit-review 1\n", "wordkit-review 1\nbok\t/b\n"}) {
    EXPECT_FALSE(DecodeReviewFile(notOne).has_value()) << notOne;
  }
}

TEST(EarlierReviewFileTest, NamesDependOnTheWholePath) {
  EXPECT_EQ(ReviewFileName(u"/a/notebook.note"), ReviewFileName(u"/a/notebook.note"));
  // Both paths end in notebook.note, so a name built from the last part alone would give two books
  // the same review file.
  EXPECT_NE(ReviewFileName(u"/a/notebook.note"), ReviewFileName(u"/b/notebook.note"));
  EXPECT_EQ(ReviewFileName(u"/a/notebook.note").size(), 16u + 7u);
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/note_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace wordkit {
namespace {

using namespace std::string_literals;

// Little-endian bytes of UTF-16 text, as a note file holds them.
std::string Bytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::vector<WordEntry> EntriesOf(const WordBook& book) {
  std::vector<WordEntry> entries;
  for (const WordEntryView e : book) {
    entries.push_back(e.ToEntry());
  }
  return entries;
}

std::vector<WordEntry> Decoded(std::string_view bytes) {
  WordBook book;
  DecodeNoteFile(bytes, book);
  // A book that keeps the bytes as its storage holds and saves the same.
  WordBook keeping;
  DecodeNoteFile(std::make_shared<const NoteFileBytes>(bytes), keeping);
  EXPECT_EQ(EntriesOf(keeping), EntriesOf(book));
  EXPECT_EQ(EncodeNoteFile(keeping), EncodeNoteFile(book));
  return EntriesOf(book);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(NoteCodec, TwoWordBookHasTheExactBytes) {
  const std::string expected(
      "\xFF\xFE"
      "a\0;\0b\0;\0c\0;\0"
      "1\0\r\0\n\0"
      "d\0;\0e\0;\0f\0;\0"
      "1\0"
      "2\0\n\0",
      38);
  WordBook book;
  book.InsertIfAbsent({u"d", u"e", u"f", 12});
  book.InsertIfAbsent({u"a", u"b", u"c", 1});
  EXPECT_EQ(EncodeNoteFile(book), expected);
  EXPECT_EQ(Decoded(expected), EntriesOf(book));
}

TEST(NoteCodec, EmptyBookIsTheByteOrderMarkAlone) {
  EXPECT_EQ(EncodeNoteFile(WordBook{}), "\xFF\xFE");
  EXPECT_TRUE(Decoded("\xFF\xFE").empty());
  EXPECT_TRUE(Decoded("").empty());
  EXPECT_TRUE(Decoded("\xFF").empty());
}

TEST(NoteCodec, CountIsWrittenAsASignedDecimal) {
  WordBook book;
  book.InsertIfAbsent({u"w", u"", u"", -30});
  book.InsertIfAbsent({u"x", u"", u"", kMin});
  EXPECT_EQ(EncodeNoteFile(book), Bytes(u"\uFEFFw;;;-30\r\nx;;;-2147483648\n"));
}

struct DecodeCase {
  const char* name;
  std::u16string text;  // the file's UTF-16 text, byte-order mark included where present
  std::vector<WordEntry> expected;
};

class NoteDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(NoteDecoding, GivesTheBookTheFileHolds) {
  EXPECT_EQ(Decoded(Bytes(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteDecoding,
    testing::Values(
        DecodeCase{"LastLineEndedByCrLf",
                   u"\uFEFFa;b;c;1\r\nd;e;f;12\r\n",
                   {{u"a", u"b", u"c", 1}, {u"d", u"e", u"f", 12}}},
        DecodeCase{"RecordsWrittenOtherwiseAreSavedAsTheBookWritesThem",
                   u"\uFEFFa;;;07\r\nb;;; "
                   u"8\r\nc;;;+9\r\nd;;;-0\r\ne;y;m;1;2\r\nf;1;2;3x\r\n",
                   {{u"a", u"", u"", 7},
                    {u"b", u"", u"", 8},
                    {u"c", u"", u"", 9},
                    {u"d", u"", u"", 0},
                    {u"e", u"y", u"m", 1},
                    {u"f", u"1", u"2", 3}}},
        // As long as the count the book writes, and the only record: a block of its own.
        DecodeCase{"ClampedCountIsSavedAsTheBookWritesIt",
                   u"\uFEFFg;;;3000000000\r\n",
                   {{u"g", u"", u"", kMax}}},
        DecodeCase{"LastLineWithoutLineEnd",
                   u"\uFEFFa;b;c;1\r\nd;e;f;12",
                   {{u"a", u"b", u"c", 1}, {u"d", u"e", u"f", 12}}},
        DecodeCase{
            "MoreThanThreeSeparators", u"\uFEFFword;yomi;a;b;3\n", {{u"word", u"yomi", u"a", 0}}},
        DecodeCase{"FewerFieldsLoseTheirLastText", u"\uFEFFw;y\n", {{u"w", u"", u"", 0}}},
        DecodeCase{"LineWithoutSeparatorHasTheEmptyWord",
                   u"\uFEFFabc\r\n\r\nz;;;2\n",
                   {{u"", u"", u"", 0}, {u"z", u"", u"", 2}}},
        DecodeCase{"FirstOfEqualWordsWins",
                   u"\uFEFFw;one;1;1\r\nv;;;1\r\nw;two;2;2\n",
                   {{u"v", u"", u"", 1}, {u"w", u"one", u"1", 1}}},
        DecodeCase{"EarlierWordWinsOverALaterOneOutOfOrder",
                   u"\uFEFFa;1;;1\r\nc;2;;2\r\nb;3;;3\r\na;4;;4\r\nc;5;;5\r\nd;6;;6\n",
                   {{u"a", u"1", u"", 1},
                    {u"b", u"3", u"", 3},
                    {u"c", u"2", u"", 2},
                    {u"d", u"6", u"", 6}}},
        DecodeCase{"UnsortedFileIsSorted",
                   u"\uFEFFb;;;1\r\na;;;2\n",
                   {{u"a", u"", u"", 2}, {u"b", u"", u"", 1}}},
        DecodeCase{"FileWithoutByteOrderMarkKeepsItsFirstCharacter",
                   u"neko;;;1\r\ninu;;;2\n",
                   {{u"inu", u"", u"", 2}, {u"neko", u"", u"", 1}}},
        DecodeCase{"CountAfterBlanks",
                   u"\uFEFFa;;; 7\r\nb;;;\t+8\r\nc;;;-9\n",
                   {{u"a", u"", u"", 7}, {u"b", u"", u"", 8}, {u"c", u"", u"", -9}}},
        DecodeCase{"CountWithoutLeadingDigitsIsZero",
                   u"\uFEFFa;;;x5\r\nb;;;\n",
                   {{u"a", u"", u"", 0}, {u"b", u"", u"", 0}}},
        DecodeCase{"CountEndsAtTheFirstOtherUnit", u"\uFEFFa;;;12ab\n", {{u"a", u"", u"", 12}}},
        DecodeCase{"CountBeyond32BitsIsClamped",
                   u"\uFEFFa;;;99999999999\r\nb;;;-99999999999\n",
                   {{u"a", u"", u"", kMax}, {u"b", u"", u"", kMin}}},
        DecodeCase{
            "LoneCrAndLfStayInTheText", u"\uFEFFa\rb;x\ny;;1\n", {{u"a\rb", u"x\ny", u"", 1}}},
        DecodeCase{"NulIsAnOrdinaryUnit",
                   u"\uFEFFa\0b;y;m;1\r\nc;;;2\n"s,
                   {{u"a\0b"s, u"y", u"m", 1}, {u"c", u"", u"", 2}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NoteCodec, BytesReadInPlaceDecodeAsCopiedBytes) {
  const std::string bytes = Bytes(u"\uFEFFa;b;c;1\r\nd;e;f;12\n");
  const std::string shifted = 'x' + bytes;  // at an odd address
  for (const std::string& held : {bytes, bytes + 'z'}) {
    WordBook inPlace;
    const NoteFileFindings found = DecodeNoteFile(NoteFileBytes(held), inPlace);
    WordBook copied;
    EXPECT_EQ(found.found, DecodeNoteFile(held, copied).found);
    EXPECT_EQ(EntriesOf(inPlace), EntriesOf(copied));
  }
  EXPECT_EQ(Decoded(std::string_view(shifted).substr(1)), Decoded(bytes));
  EXPECT_EQ(Decoded(bytes),
            (std::vector<WordEntry>{{u"a", u"b", u"c", 1}, {u"d", u"e", u"f", 12}}));
}

TEST(NoteFileBytes, GrowingKeepsTheBytesReadSoFar) {
  NoteFileBytes held(
      std::string_view("\xFF\xFE"
                       "a\0b",
                       5));
  EXPECT_EQ(held.Units(), u"\uFEFFa");  // the odd byte is no unit
  held.resize(1 << 16);
  held.data()[5] = '\0';
  held.resize(6);
  EXPECT_EQ(held, std::string_view("\xFF\xFE"
                                   "a\0b\0",
                                   6));
  EXPECT_EQ(held.Units(), u"\uFEFFab");
  const NoteFileBytes copy = held;
  EXPECT_EQ(copy, held.Bytes());
  held.resize(0);
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(copy.size(), 6u);
}

TEST(NoteCodec, OddLastByteIsIgnored) {
  std::string bytes = Bytes(u"\uFEFFa;b;c;1\n") + 'z';
  EXPECT_EQ(Decoded(bytes), (std::vector<WordEntry>{{u"a", u"b", u"c", 1}}));
}

struct FindingsCase {
  const char* name;
  std::string bytes;
  std::vector<NoteFileFinding> expected;
};

class NoteFileFlaws : public testing::TestWithParam<FindingsCase> {};

// Each flaw once, at its first line; the book is what the reading rules give all the same.
TEST_P(NoteFileFlaws, AreFoundOnceAtTheirFirstLine) {
  WordBook book;
  EXPECT_EQ(DecodeNoteFile(GetParam().bytes, book).found, GetParam().expected);
  EXPECT_EQ(DecodeNoteFile(NoteFileBytes(GetParam().bytes), book).found, GetParam().expected);
  NoteRecordReader reader(GetParam().bytes);
  for (NoteRecord record; reader.Next(record);) {
  }
  EXPECT_EQ(reader.Findings().found, GetParam().expected);
}

using enum NoteFileFlaw;

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteFileFlaws,
    testing::Values(
        FindingsCase{"SavedFileIsClean", Bytes(u"\uFEFFa;b;c;1\r\nd;e;f;12\n"), {}},
        FindingsCase{"EndingInCrLfIsClean", Bytes(u"\uFEFFa;b;c;1\r\n"), {}},
        FindingsCase{"EmptyFilesAreClean", "", {}},
        FindingsCase{"MarkAloneIsClean", "\xFF\xFE", {}},
        FindingsCase{"SurrogatePairIsClean", Bytes(u"\uFEFF\U0001F431;;;1\n"), {}},
        FindingsCase{"NoByteOrderMark", Bytes(u"a;;;1\r\nb;;;1\n"), {{NoByteOrderMark, 1}}},
        FindingsCase{"OddLength", Bytes(u"\uFEFFa;;;1\r\nb;;;1") + 'z', {{OddLength, 2}}},
        FindingsCase{"OddLengthOfOneByte", "z", {{OddLength, 1}}},
        FindingsCase{"LineFeedsWithoutReturn",
                     Bytes(u"\uFEFFa;;;1\r\nb;;;1\nc;;;1\nd;;;1\n"),
                     {{LineFeedWithoutReturn, 2}}},
        FindingsCase{"LinesWithoutSeparator",
                     Bytes(u"\uFEFFa;;;1\r\n\r\nword\r\nb;;;1\n"),
                     {{LineWithoutSeparator, 2}}},
        FindingsCase{
            "LastLineWithoutSeparator", Bytes(u"\uFEFFa;;;1\r\nb\n"), {{LineWithoutSeparator, 2}}},
        FindingsCase{"Nul", Bytes(u"\uFEFFa;;;1\r\nb\0;;;1\n"s), {{NulCharacter, 2}}},
        FindingsCase{
            "HighSurrogateAlone", Bytes(u"\uFEFFa;;;1\r\nb;\xD83D;;1\n"), {{LoneSurrogate, 2}}},
        FindingsCase{"LowSurrogateAlone",
                     Bytes(u"\uFEFF\xDC31"
                           u"a;;;1\n"),
                     {{LoneSurrogate, 1}}},
        FindingsCase{"HighSurrogateBeforeTheLineEnd",
                     Bytes(u"\uFEFFa\xD83D"
                           u"\r\nb;;;1\n"),
                     {{LineWithoutSeparator, 1}, {LoneSurrogate, 1}}},
        FindingsCase{"TabSeparatedTextWithLineFeeds",
                     "w\0o\0r\0d\0\t\0x\0\n\0n\0e\0k\0o\0\t\0y\0\n\0"s,
                     {{NoByteOrderMark, 1}, {LineFeedWithoutReturn, 1}, {LineWithoutSeparator, 1}}},
        FindingsCase{
            "Utf8Text", "a;b;c;1\nd;e;f;2\n", {{NoByteOrderMark, 1}, {LineWithoutSeparator, 1}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NoteRecordReader, GivesEveryRecordInFileOrder) {
  const std::string bytes = Bytes(u"\uFEFFb;1;;1\r\nabc\r\nb;2;;2\r\na;3;;3\n");
  NoteRecordReader reader(bytes);
  std::vector<WordEntry> records;
  NoteRecord record;
  while (reader.Next(record)) {
    records.push_back(record.ToEntry());
  }
  EXPECT_EQ(
      records,
      (std::vector<WordEntry>{
          {u"b", u"1", u"", 1}, {u"", u"", u"", 0}, {u"b", u"2", u"", 2}, {u"a", u"3", u"", 3}}));
  EXPECT_FALSE(reader.Next(record));
}

TEST(NoteFileHead, EndsAfterTheLineFeedOfTheLastLineAsked) {
  // U+0A41 then U+3000: the bytes 0A 00 stand between two units and end no line.
  const std::string file = Bytes(u"\uFEFFa;1;;1\r\n\u0A41\u3000;2;;2\r\nc;3;;3\n");
  const std::size_t first = Bytes(u"\uFEFFa;1;;1\r\n").size();
  const std::size_t second = first + Bytes(u"\u0A41\u3000;2;;2\r\n").size();
  const struct {
    std::size_t lines;
    std::string_view head;
  } cases[] = {{0, ""},
               {1, std::string_view(file).substr(0, first)},
               {2, std::string_view(file).substr(0, second)},
               {3, file},
               {7, file}};
  for (const auto& c : cases) {
    EXPECT_EQ(NoteFileHead(file, c.lines), c.head) << c.lines << " lines";
  }
  EXPECT_EQ(NoteFileHead(file + "\x0A", 9), file + "\x0A");  // an odd last byte stays
}

// Any book whose texts hold no ';', CR or LF comes back whole, whatever else they hold.
TEST(NoteCodec, BooksSurviveEncodingThenDecoding) {
  const std::u16string alphabet = {u'a',
                                   u'Z',
                                   u'0',
                                   u' ',
                                   u'-',
                                   u'ね',
                                   u'ネ',
                                   u'猫',
                                   u'한',
                                   u'\t',
                                   u'\0',
                                   u'\uFEFF',
                                   char16_t{0xD800},
                                   char16_t{0xDC00}};
  std::mt19937 random(7);
  auto text = [&](std::size_t maxLength) {
    std::u16string t;
    for (auto n = random() % (maxLength + 1); n > 0; --n) {
      t += alphabet[random() % alphabet.size()];
    }
    return t;
  };
  for (int round = 0; round < 200; ++round) {
    WordBook book;
    for (auto n = random() % 30; n > 0; --n) {
      book.InsertIfAbsent({text(6), text(8), text(12), static_cast<std::int32_t>(random())});
    }
    WordBook decoded;
    DecodeNoteFile(EncodeNoteFile(book), decoded);
    ASSERT_EQ(decoded, book) << "round " << round;
  }
}

}  // namespace
}  // namespace wordkit

namespace wordkit {
namespace {

// The bytes of a note file built from what the book shows, record by record.
std::string RecordByRecord(const WordBook& book) {
  std::u16string text = u"\uFEFF";
  for (const WordEntryView e : book) {
    text.append(e.word).append(u";").append(e.yomigana).append(u";").append(e.meaning);
    const std::string count = std::to_string(e.repeatCount);
    text.append(u";").append(count.begin(), count.end()).append(u"\r\n");
  }
  if (!book.Empty()) {
    text.erase(text.size() - 2, 1);  // the last record ends with LF alone
  }
  return Bytes(text);
}

std::string Joined(const NoteFileParts& parts) {
  std::string joined;
  for (std::string_view part : parts.Parts()) {
    joined.append(part);
  }
  return joined;
}

// The parts a save writes are the book's records exactly as its entries read, after every kind
// of change, in books large enough to split and empty their blocks, with texts that hold the
// file's own marks, and in a copy that goes its own way.
void ChangeABookEveryWay(bool keepsTheFile);

TEST(NoteFileParts, HoldTheBooksRecordsAfterEveryChange) {
  // Built from entries, or read from a file whose bytes it keeps as its blocks' storage.
  for (const bool keepsTheFile : {false, true}) {
    SCOPED_TRACE(keepsTheFile ? "read from a file" : "built from entries");
    ChangeABookEveryWay(keepsTheFile);
  }
}

void ChangeABookEveryWay(bool keepsTheFile) {
  std::mt19937 random(7);
  auto word = [&] {
    const auto letter = static_cast<char16_t>(u'a' + random() % 26);
    return std::u16string{u'w', letter, static_cast<char16_t>(0xAC00 + random() % 2000)};
  };
  const std::u16string meanings[] = {u"", u"뜻", u"a;b", u"줄\r\n바뀜", u"-12"};
  WordBook book;
  EXPECT_EQ(Joined(NoteFileParts(book)), "\xFF\xFE");
  std::vector<WordEntryView> bulk;
  std::vector<std::u16string> bulkWords;
  for (int i = 0; i < 1500; ++i) {
    bulkWords.push_back({u'b', static_cast<char16_t>(0x4E00 + i)});
  }
  for (int i = 0; i < 1500; ++i) {
    bulk.push_back({bulkWords[static_cast<std::size_t>(i)], u"y", u"m", i - 700});
  }
  book.AssignInOrder(bulk);
  if (keepsTheFile) {
    // Ended by CR LF, so that the last block's records too are taken as they are.
    std::string file = EncodeNoteFile(book);
    file.insert(file.size() - 2, std::string("\r\0", 2));
    DecodeNoteFile(std::make_shared<const NoteFileBytes>(file), book);
  }
  ASSERT_EQ(Joined(NoteFileParts(book)), RecordByRecord(book));
  for (int step = 0; step < 3000; ++step) {
    const std::u16string w = word();
    const std::u16string& meaning = meanings[random() % std::size(meanings)];
    switch (random() % 5) {
      case 0:
        book.AddWord(w, u"よみ", meaning);
        break;
      case 1:
        book.ModifyWord(w, u"", meaning);
        break;
      case 2:
        book.DeleteWord(w);
        break;
      case 3: {  // texts of the book itself given back to it
        const WordEntryView e = book.At(random() % book.Count());
        book.ModifyWord(e.word, e.meaning, e.yomigana);
        break;
      }
      default:
        book.DeleteWord(book.At(random() % book.Count()).word);
        break;
    }
    if (step % 7 == 0) {
      ASSERT_EQ(Joined(NoteFileParts(book)), RecordByRecord(book)) << "after step " << step;
    }
  }
  const WordChange changed = book.ModifyWord(u"b丁", u"r;\r\n", u"a;b;c");
  EXPECT_EQ(book.At(changed.position),
            (WordEntry{u"b丁", u"r;\r\n", u"a;b;c", changed.repeatCount}));
  WordBook copy = book;
  copy.AddWord(u"b丁丁", u"", u"");
  EXPECT_EQ(Joined(NoteFileParts(copy)), RecordByRecord(copy));
  EXPECT_EQ(Joined(NoteFileParts(book)), RecordByRecord(book));
  EXPECT_EQ(EncodeNoteFile(book), RecordByRecord(book));
  book.Clear();
  EXPECT_EQ(Joined(NoteFileParts(book)), "\xFF\xFE");
  book.AddWord(u"a", u"", u"");
  EXPECT_EQ(Joined(NoteFileParts(book)), Bytes(u"\uFEFFa;;;1\n"));
}

}  // namespace
}  // namespace wordkit

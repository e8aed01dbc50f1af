// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_text_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/utf.h"
#include "formats/text_decoding.h"
#include "tests/formats/string_source.h"

namespace wordkit::formats {
namespace {

using namespace std::string_literals;

// What an import tells: the words, each note and the problem, with their lines.
std::string Outcome(const std::variant<ImportedBook, InputProblem>& imported) {
  if (const auto* problem = std::get_if<InputProblem>(&imported)) {
    return "refused line " + std::to_string(problem->line) + ": " + problem->what;
  }
  const ImportedBook& book = std::get<ImportedBook>(imported);
  std::string told;
  for (const WordEntryView e : book.book) {
    told += ToUtf8(e.word) + "|" + ToUtf8(e.yomigana) + "|" + ToUtf8(e.meaning) + "|" +
            std::to_string(e.repeatCount) + "\n";
  }
  for (const InputProblem& note : book.notes) {
    told += "note line " + std::to_string(note.line) + ": " + note.what + "\n";
  }
  return told;
}

// A file read in pieces of any size, cut anywhere (inside quotes, lines and characters),
// gives what the whole text gives.
TEST(ImportTextInPieces, GivesWhatTheWholeTextGivesWhereverThePiecesEnd) {
  std::string many;
  for (int i = 0; i < 300; ++i) {
    many += "単語" + std::to_string(1000 + i) + "\tたんご\t\"뜻, " + std::to_string(i) + "\"\t" +
            std::to_string(i) + "\n";
  }
  const std::vector<std::pair<std::string, ImportSettings>> inputs = {
      {many, {}},
      {"word\treading\tmeaning\tcount\r\n" + many + "単語1003\tx\ty\t7\r\n\r\n",
       {std::nullopt, true}},
      {many + "ねこ\t\"ね\nこ\"\t고양이\t1\n", {}},
      {many + "ねこ\t\"ねこ\t고양이\t1\n", {}},
      {many + "ねこ\tねこ\t고양이\tx\n", {}},
      {many + "ねこ\tね\xFF\t고양이\t1\n", {}},
      {many + "ねこ\t\tね\0\t1\n"s, {}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" + many, {}},
      {"猫\t고양이\n犬\t개\n猫\t냥\n", {}},
      {"a;b\tc\n", {u'\t'}},
  };
  for (const auto& [bytes, settings] : inputs) {
    auto decoded = DecodeText(bytes);
    std::string whole = std::holds_alternative<InputProblem>(decoded)
                            ? Outcome(std::get<InputProblem>(decoded))
                            : Outcome(ImportRows(std::get<std::u16string>(decoded), settings));
    // Judged from the first lines, as a big file is: the faults lie further on.
    auto how = PiecewiseReading(bytes.substr(0, 200), bytes.size() <= 200, settings);
    if (!how) {
      ADD_FAILURE() << "not read in pieces: " << bytes.substr(0, 40);
      continue;
    }
    for (std::size_t pieceBytes : {1u, 5u, 64u, 4096u}) {
      how->pieceBytes = pieceBytes;
      StringSource source(bytes);
      auto imported = ImportWith(
          [&](RowReceiver& receiver) { return ReadTableRowsInPieces(source, *how, receiver); },
          RowRules{});
      EXPECT_EQ(Outcome(imported), whole) << pieceBytes << ": " << bytes.substr(0, 40);
    }
  }
}

TEST(ImportTextInPieces, LeavesWhatItCannotReadSoToTheWholeFile) {
  const std::string wholeOnly[] = {
      "\xFF\xFE"
      "a\0\t\0b\0\t\0c\0\n\0"s,
      "<?xml version=\"1.0\"?><kvtml version=\"2.0\"/>",
      "#separator:tab\nw\tm\n",
      "Title:\tt\nw\tm\n",
      "a\tb\tc\rd\te\tf\r",
      std::string(70000, 'a'),  // no line end in the first bytes looked at
  };
  for (const std::string& bytes : wholeOnly) {
    EXPECT_FALSE(PiecewiseReading(bytes.substr(0, 1 << 16), bytes.size() <= 1 << 16, {}))
        << bytes.substr(0, 20);
  }
}

}  // namespace
}  // namespace wordkit::formats

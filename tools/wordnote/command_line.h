// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/book_filler.h"
#include "formats/export_format.h"
#include "formats/import_format.h"

namespace wordkit::wordnote {

enum class Command { Help, Version, Export, Import, Kana, Hanja, Reading, Say, Review, Merge };

struct Invocation {
  Command command = Command::Help;
  std::string input;                  // export, import: the file read; - is standard input
  std::optional<std::string> output;  // export, import: -o; standard output when unset or -
  bool force = false;                 // replace an existing output
  bool header = false;                // export: write a header line; import: skip the first row
  bool hangulReadings = false;        // import
  bool fillReadings = false;          // import: empty readings of words with kanji are offered
  bool allReadings = false;           // reading: up to three readings a line
  bool eachKanji = false;             // hanja: a line per kanji
  std::optional<char16_t> separator;  // import
  formats::OutputFormat to = formats::OutputFormat::Tsv;  // export
  std::optional<std::string> title;          // export: deck and title; the input's name when unset
  bool countTags = false;                    // export --to anki
  std::optional<std::string> notetype;       // export --to anki: Basic when unset
  bool safeFormulas = false;                 // export --to tsv or csv
  std::optional<formats::InputFormat> from;  // import: told apart by the input when unset
  formats::SemicolonPolicy semicolons = formats::SemicolonPolicy::Refuse;  // import
  bool html = false;               // import: Anki's fields are HTML without the header that says so
  bool dryRun = false;             // merge: the report only
  bool keep = false;               // merge: the copies stay where they are
  std::vector<std::string> texts;  // kana, hanja, reading, say: the arguments; kana reads
                                   // standard input when there are none
  std::optional<std::string> at;   // review: --at, the moment; now when unset
  std::optional<std::string> gradeWord;  // review: --grade WORD again|good
  bool gradeGood = false;
  bool undo = false;   // review: --undo
  bool stats = false;  // review: --stats
};

struct UsageError {
  std::string what;
};

// Reads the arguments after the program name.
std::variant<Invocation, UsageError> ParseCommandLine(const std::vector<std::string_view>& args);

std::string UsageText();  // the short reminder shown with a usage error
std::string HelpText();
extern const std::string_view kVersionText;  // "wordnote VERSION", one line

}  // namespace wordkit::wordnote

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_text.h"

#include <charconv>
#include <cstdint>
#include <string>
#include "core/translation.h"

#include "formats/import_anki.h"
#include "formats/import_kvtml.h"
#include "formats/import_kwordquiz.h"
#include "formats/record_count.h"
#include "formats/text_decoding.h"
#include "formats/text_table.h"

namespace wordkit::formats {
namespace {

// Takes a word list from raw bytes to an imported book. XML goes to the KVTML reader before any
// decoding; everything else is decoded, checked for its line ends, and given a separator and a
// format, set by the caller or else detected. The format picks a row reader, which ImportWith runs
// with the caller's rules. Plain tables are read here, row by row, and the first row that does not
// fit ends the import with its line.
std::string FieldCountText(std::size_t fields, InputFormat format) {
  return Filled(
      format == InputFormat::TwoColumns
          ? TrPlural("has %1 field; expected word and meaning",
                     "has %1 fields; expected word and meaning", fields)
          : TrPlural("has %1 field; expected word, reading, meaning and an optional count",
                     "has %1 fields; expected word, reading, meaning and an optional count",
                     fields),
      {std::to_string(fields)});
}

}  // namespace

std::optional<InputProblem> TableRowToReceiver(const TableRow& row, InputFormat format,
                                               const ImportSettings& settings,
                                               RowReceiver& receiver) {
  const auto& fields = row.fields;
  const bool twoColumns = format == InputFormat::TwoColumns;
  // Two-column files need exactly two fields; the others need three, or four with a count.
  const bool fits = twoColumns ? fields.size() == 2 : fields.size() == 3 || fields.size() == 4;
  if (!fits) {
    return InputProblem{row.line, FieldCountText(fields.size(), format)};
  }
  ImportedRow imported{row.line, fields[0], {}, {}, 1};
  if (twoColumns) {
    imported.meaning = fields[1];
  } else {
    imported.reading = fields[1];
    imported.meaning = fields[2];
  }
  // The count is parsed only for a row that has a word, so a row with an empty first field is not
  // refused here for a bad count. It goes to the receiver with count 1.
  if (!fields[0].empty() && fields.size() == 4) {
    auto count = ParseCount(fields[3]);
    if (const auto* why = std::get_if<CountProblem>(&count)) {
      return InputProblem{row.line,
                          CountProblemText(*why, fields[3], row.line == 1 && !settings.skipHeader)};
    }
    imported.count = std::get<std::int32_t>(count);
  }
  return receiver.Row(imported);
}

std::optional<InputProblem> ReadTableRows(std::u16string_view text, InputFormat format,
                                          const ImportSettings& settings, RowReceiver& receiver) {
  const char16_t separator = settings.separator.value_or(DetectSeparator(text));
  TableReader reader(text, separator);
  TableRow row;
  for (bool first = true; reader.Next(row); first = false) {
    // A skipped header is not checked for its number of fields either.
    if (first && settings.skipHeader) {
      continue;
    }
    if (auto problem = TableRowToReceiver(row, format, settings, receiver)) {
      return problem;
    }
  }
  // The loop also ends when the reader hits a problem of its own, which has to be asked for here
  // or the rest of the file would be lost silently.
  return reader.Problem();
}

std::variant<ImportedBook, InputProblem> ImportText(std::string_view bytes,
                                                    const ImportSettings& settings) {
  // A format set by the caller wins: XML bytes with another format set are decoded and read as
  // that format.
  if (settings.format == InputFormat::Kvtml || (!settings.format && LooksLikeXml(bytes))) {
    return ImportKvtml(bytes, settings.Rules());
  }
  auto decoded = DecodeText(bytes);
  if (auto* problem = std::get_if<InputProblem>(&decoded)) {
    return std::move(*problem);
  }
  return ImportRows(std::get<std::u16string>(decoded), settings);
}

std::variant<ImportedBook, InputProblem> ImportRows(std::u16string_view text,
                                                    const ImportSettings& settings) {
  std::optional<InputProblem> secondMark;
  // Has to go before the format is detected, as the headers are looked for at the very start of
  // the text.
  if (text.starts_with(u'\uFEFF')) {
    secondMark = InputProblem{1, Tr("a second byte-order mark at the start is left out")};
    text.remove_prefix(1);
  }
  if (EndsLinesInCrAlone(text)) {
    return InputProblem{1, Tr("the lines end in a carriage return (CR) alone; save the text with "
                              "line ends LF or CR LF")};
  }
  // Detection needs some separator, so one is guessed here. The Anki and KWordQuiz readers below
  // still get the caller's setting, which may be empty, so that the separator the file itself
  // names can count.
  const char16_t separator = settings.separator.value_or(DetectSeparator(text));
  const InputFormat format = settings.format.value_or(DetectFormat(text, separator));
  RowReader read;
  switch (format) {
    case InputFormat::Anki:
      read = [&](RowReceiver& receiver) {
        return ReadAnkiRows(text, {settings.separator, settings.html}, receiver);
      };
      break;
    case InputFormat::KWordQuiz:
      read = [&](RowReceiver& receiver) {
        return ReadKWordQuizRows(text, settings.separator, receiver);
      };
      break;
    case InputFormat::Kvtml:  // told from the bytes, before decoding
    case InputFormat::Text:
    case InputFormat::TwoColumns:
      read = [&](RowReceiver& receiver) {
        ImportSettings table = settings;
        // Fixes the separator the format was judged with, so that the rows are split the same way.
        table.separator = separator;
        return ReadTableRows(text, format, table, receiver);
      };
      break;
  }
  auto imported = ImportWith(read, settings.Rules());
  // The note goes in front of the others because it concerns the start of the file. When the
  // import fails, only the problem is returned.
  if (auto* book = std::get_if<ImportedBook>(&imported); book && secondMark) {
    book->notes.insert(book->notes.begin(), *secondMark);
  }
  return imported;
}

}  // namespace wordkit::formats

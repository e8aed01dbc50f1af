// SPDX-License-Identifier: GPL-3.0-or-later
// wordnote's text import: decoding, separator detection, quoting and the row checks. The
// first byte of an input picks the settings (separator, header, Hangul readings), the rest is
// the file. For each input the fuzzer checks that importing never crashes; that a refusal
// names a line of the text; and that whatever is accepted is a book a note file stores
// cleanly and whose export imports back to the same book, with or without its header line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/note_codec.h"
#include "core/word_book.h"
#include "formats/export_text.h"
#include "formats/import_text.h"

namespace {

using wordkit::formats::ImportedBook;
using wordkit::formats::ImportSettings;
using wordkit::formats::InputProblem;

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

ImportSettings SettingsOf(std::uint8_t choice) {
  constexpr char16_t kSeparators[] = {u'\t', u',', u';'};
  ImportSettings settings;
  if ((choice & 3) != 3) {
    settings.separator = kSeparators[choice & 3];
  }
  settings.skipHeader = (choice & 4) != 0;
  settings.hangulReadings = (choice & 8) != 0;
  return settings;
}

const wordkit::WordBook& Accepted(const std::variant<ImportedBook, InputProblem>& imported) {
  Check(std::holds_alternative<ImportedBook>(imported));
  return std::get<ImportedBook>(imported).book;
}

std::string Exported(const wordkit::WordBook& book, bool withHeader) {
  wordkit::formats::StringDestination text;
  wordkit::formats::ByteSink sink(text);
  wordkit::formats::ExportText(wordkit::formats::BookWords(book), sink, '\t', withHeader);
  sink.Flush();
  return text.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto imported = wordkit::formats::ImportText(bytes, SettingsOf(data[0]));
  if (const auto* problem = std::get_if<InputProblem>(&imported)) {
    Check(problem->line >= 1 && !problem->what.empty());
    return 0;
  }
  const wordkit::WordBook& book = std::get<ImportedBook>(imported).book;

  wordkit::WordBook stored;
  Check(wordkit::DecodeNoteFile(wordkit::EncodeNoteFile(book), stored).Clean());
  Check(stored == book);

  const std::string plain = Exported(book, false);
  Check(Accepted(wordkit::formats::ImportText(plain, {})) == book);
  const std::string withHeader = Exported(book, true);
  Check(Accepted(wordkit::formats::ImportText(withHeader, {std::nullopt, true, false})) == book);
  return 0;
}

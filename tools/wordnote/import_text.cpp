#include "wordnote/import_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/hangul_to_kana.h"
#include "core/utf.h"
#include "wordnote/text_decoding.h"
#include "wordnote/text_table.h"

namespace wordkit::wordnote {
namespace {

constexpr std::array<const char*, 4> kColumnNames = {"word", "reading", "meaning", "count"};

std::string Quoted(std::u16string_view text) {
  std::string quoted(1, '"');
  quoted += ToUtf8(text);
  quoted += '"';
  return quoted;
}

// Why a note file cannot hold the field as it is, or nothing.
std::optional<std::string> UnstorableText(std::u16string_view field) {
  if (field.find(u';') != std::u16string_view::npos) {
    return "holds ';', which separates the fields of a note file";
  }
  if (field.find(u'\r') != std::u16string_view::npos) {
    return "holds a carriage return (CR), which a note file cannot carry";
  }
  if (field.find(u'\n') != std::u16string_view::npos) {
    return "holds a line break (LF), which a note file cannot carry";
  }
  return std::nullopt;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  auto blank = [](char16_t u) { return u == u' ' || u == u'\t'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

enum class CountProblem { NotWhole, OutOfRange };

// A count is an optional sign and decimal digits, blanks around it allowed; empty means 1.
std::variant<std::int32_t, CountProblem> ParseCount(std::u16string_view field) {
  std::u16string_view text = TrimBlanks(field);
  if (text.empty()) {
    return std::int32_t{1};
  }
  std::string ascii;
  for (char16_t unit : text) {
    bool sign = (unit == u'-' || unit == u'+') && ascii.empty();
    if (!sign && (unit < u'0' || unit > u'9')) {
      return CountProblem::NotWhole;
    }
    ascii += static_cast<char>(unit);
  }
  std::string_view digits(ascii);
  if (digits.front() == '+') {
    digits.remove_prefix(1);
  }
  std::int32_t count = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (error == std::errc::result_out_of_range) {
    return CountProblem::OutOfRange;
  }
  if (error != std::errc{} || end != digits.data() + digits.size()) {
    return CountProblem::NotWhole;
  }
  return count;
}

std::string CountProblemText(CountProblem problem, std::u16string_view field, bool firstLine) {
  if (problem == CountProblem::OutOfRange) {
    return "the count " + Quoted(field) + " is beyond the 32-bit range (-2147483648 to 2147483647)";
  }
  return "the count " + Quoted(field) + " is not a whole number" +
         (firstLine ? " (if the first line names the columns, add --header)" : "");
}

std::variant<WordEntry, InputProblem> EntryOf(const TableRow& row, const ImportSettings& settings) {
  const auto& fields = row.fields;
  auto problem = [&](std::string what) { return InputProblem{row.line, std::move(what)}; };
  if (fields.size() < 3 || fields.size() > 4) {
    return problem("has " + std::to_string(fields.size()) +
                   (fields.size() == 1 ? " field" : " fields") +
                   "; expected word, reading, meaning and an optional count");
  }
  if (fields[0].empty()) {
    return problem("the word is empty");
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (auto why = UnstorableText(fields[i])) {
      return problem(std::string("the ") + kColumnNames[i] + " " + Quoted(fields[i]) + " " + *why);
    }
  }
  std::int32_t count = 1;
  if (fields.size() == 4) {
    auto parsed = ParseCount(fields[3]);
    if (const auto* why = std::get_if<CountProblem>(&parsed)) {
      return problem(CountProblemText(*why, fields[3], row.line == 1 && !settings.skipHeader));
    }
    count = std::get<std::int32_t>(parsed);
  }
  std::u16string reading = settings.hangulReadings ? HangulToKana(fields[1]) : fields[1];
  return WordEntry{fields[0], std::move(reading), fields[2], count};
}

}  // namespace

std::variant<ImportedBook, InputProblem> ImportText(std::string_view bytes,
                                                    const ImportSettings& settings) {
  auto decoded = DecodeText(bytes);
  if (auto* problem = std::get_if<InputProblem>(&decoded)) {
    return std::move(*problem);
  }
  const std::u16string& text = std::get<std::u16string>(decoded);
  auto table = ReadTable(text, settings.separator.value_or(DetectSeparator(text)));
  if (auto* problem = std::get_if<InputProblem>(&table)) {
    return std::move(*problem);
  }
  const auto& rows = std::get<std::vector<TableRow>>(table);

  ImportedBook imported;
  std::vector<WordEntry> entries;
  std::unordered_map<std::u16string, std::size_t> firstLine;  // of each word
  for (std::size_t i = settings.skipHeader ? 1 : 0; i < rows.size(); ++i) {
    auto entry = EntryOf(rows[i], settings);
    if (auto* problem = std::get_if<InputProblem>(&entry)) {
      return std::move(*problem);
    }
    auto& word = std::get<WordEntry>(entry);
    auto [first, isNew] = firstLine.emplace(word.word, rows[i].line);
    if (!isNew) {
      imported.notes.push_back({rows[i].line, "the word " + Quoted(word.word) +
                                                  " came before on line " +
                                                  std::to_string(first->second) +
                                                  "; that row is kept and this one left out"});
      continue;
    }
    entries.push_back(std::move(word));
  }
  imported.book.AssignInOrder(std::move(entries));
  return imported;
}

}  // namespace wordkit::wordnote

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

// A later row of a word is left out with a note naming the row that was kept. Repeats are
// few, so their first rows are found in a second reading of the text rather than by keeping
// the line of every word.
template <typename Repeats>
void NoteRepeats(std::u16string_view text, char16_t separator, const ImportSettings& settings,
                 const Repeats& repeats, std::vector<InputProblem>& notes) {
  if (repeats.empty()) {
    return;
  }
  std::unordered_map<std::u16string_view, std::size_t> firstLine;
  for (const auto& repeat : repeats) {
    firstLine.emplace(repeat.word, 0);
  }
  TableReader reader(text, separator);
  TableRow row;
  for (bool first = true; reader.Next(row); first = false) {
    if (first && settings.skipHeader) {
      continue;
    }
    auto found = firstLine.find(row.fields[0]);
    if (found != firstLine.end() && found->second == 0) {
      found->second = row.line;
    }
  }
  for (const auto& repeat : repeats) {
    notes.push_back({repeat.line, "the word " + Quoted(repeat.word) + " came before on line " +
                                      std::to_string(firstLine[repeat.word]) +
                                      "; that row is kept and this one left out"});
  }
}

}  // namespace

std::variant<ImportedBook, InputProblem> ImportText(std::string_view bytes,
                                                    const ImportSettings& settings) {
  auto decoded = DecodeText(bytes);
  if (auto* problem = std::get_if<InputProblem>(&decoded)) {
    return std::move(*problem);
  }
  return ImportRows(std::get<std::u16string>(decoded), settings);
}

std::variant<ImportedBook, InputProblem> ImportRows(std::u16string_view text,
                                                    const ImportSettings& settings) {
  ImportedBook imported;
  if (text.starts_with(u'\uFEFF')) {
    imported.notes.push_back({1, "a second byte-order mark at the start is left out"});
    text.remove_prefix(1);
  }
  if (EndsLinesInCrAlone(text)) {
    return InputProblem{1,
                        "the lines end in a carriage return (CR) alone; save the text with "
                        "line ends LF or CR LF"};
  }
  const char16_t separator = settings.separator.value_or(DetectSeparator(text));
  // Each row goes into the book as it is read, so no stage holds a copy of every field.
  TableReader reader(text, separator);
  struct Repeat {
    std::u16string word;
    std::size_t line;
  };
  std::vector<Repeat> repeats;
  TableRow row;
  for (bool first = true; reader.Next(row); first = false) {
    if (first && settings.skipHeader) {
      continue;
    }
    auto entry = EntryOf(row, settings);
    if (auto* problem = std::get_if<InputProblem>(&entry)) {
      return std::move(*problem);
    }
    auto& word = std::get<WordEntry>(entry);
    std::u16string kept = word.word;
    if (!imported.book.InsertIfAbsent(word)) {
      repeats.push_back({std::move(kept), row.line});
    }
  }
  if (reader.Problem()) {
    return *reader.Problem();
  }
  NoteRepeats(text, separator, settings, repeats, imported.notes);
  return imported;
}

}  // namespace wordkit::wordnote

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/book_filler.h"

#include <array>
#include <unordered_map>

#include "core/hangul_to_kana.h"
#include "core/translation.h"
#include "core/utf.h"

namespace wordkit::formats {
namespace {

constexpr std::array<const char*, 3> kFieldNames = {TrNoop("word"), TrNoop("reading"),
                                                    TrNoop("meaning")};

// Why a note file cannot hold the field as it is, or nothing.
std::optional<std::string> UnstorableText(std::u16string_view field) {
  if (field.find(u';') != std::u16string_view::npos) {
    return Tr("holds ';', which separates the fields of a note file");
  }
  if (field.find(u'\r') != std::u16string_view::npos) {
    return Tr("holds a carriage return (CR), which a note file cannot carry");
  }
  if (field.find(u'\n') != std::u16string_view::npos) {
    return Tr("holds a line break (LF), which a note file cannot carry");
  }
  return std::nullopt;
}

struct Repeat {
  std::u16string word;
  std::size_t line;
};

class BookFiller final : public RowReceiver {
 public:
  BookFiller(ImportedBook& imported, bool hangulReadings)
      : imported_(imported), hangulReadings_(hangulReadings) {}

  std::optional<InputProblem> Row(const ImportedRow& row) override {
    if (row.word.empty()) {
      return InputProblem{row.line, Tr("the word is empty")};
    }
    const std::array<std::u16string_view, 3> fields = {row.word, row.reading, row.meaning};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (auto why = UnstorableText(fields[i])) {
        // TRANSLATORS: %1 is a field's name (word, reading, meaning), %2 its text, %3 why a
        // note file cannot hold it.
        return InputProblem{
            row.line, Filled(Tr("the %1 %2 %3"), {Tr(kFieldNames[i]), Quoted(fields[i]), *why})};
      }
    }
    std::u16string_view reading = row.reading;
    if (hangulReadings_) {
      converted_ = HangulToKana(row.reading);
      reading = converted_;
    }
    if (!imported_.book.InsertIfAbsent({row.word, reading, row.meaning, row.count})) {
      repeats_.push_back({std::u16string(row.word), row.line});
    }
    return std::nullopt;
  }
  void Note(InputProblem note) override { imported_.notes.push_back(std::move(note)); }

  const std::vector<Repeat>& Repeats() const { return repeats_; }

 private:
  ImportedBook& imported_;
  bool hangulReadings_;
  std::u16string converted_;
  std::vector<Repeat> repeats_;
};

// Finds the first row of each repeated word in a second reading: repeats are few, so this
// costs less than keeping the line of every word.
class FirstLineFinder final : public RowReceiver {
 public:
  explicit FirstLineFinder(const std::vector<Repeat>& repeats) {
    for (const Repeat& repeat : repeats) {
      firstLine_.emplace(repeat.word, 0);
    }
  }
  std::optional<InputProblem> Row(const ImportedRow& row) override {
    auto found = firstLine_.find(std::u16string(row.word));
    if (found != firstLine_.end() && found->second == 0) {
      found->second = row.line;
    }
    return std::nullopt;
  }
  void Note(InputProblem) override {}
  std::size_t FirstLine(const std::u16string& word) const { return firstLine_.at(word); }

 private:
  std::unordered_map<std::u16string, std::size_t> firstLine_;
};

}  // namespace

std::string Quoted(std::u16string_view text) {
  std::string quoted(1, '"');
  quoted += ToUtf8(text);
  quoted += '"';
  return quoted;
}

std::variant<ImportedBook, InputProblem> ImportWith(const RowReader& read, bool hangulReadings) {
  ImportedBook imported;
  BookFiller filler(imported, hangulReadings);
  if (auto problem = read(filler)) {
    return std::move(*problem);
  }
  if (!filler.Repeats().empty()) {
    FirstLineFinder finder(filler.Repeats());
    read(finder);
    for (const Repeat& repeat : filler.Repeats()) {
      imported.notes.push_back(
          {repeat.line,
           Filled(Tr("the word %1 came before on line %2; that row is kept and this one left out"),
                  {Quoted(repeat.word), std::to_string(finder.FirstLine(repeat.word))})});
    }
  }
  return imported;
}

}  // namespace wordkit::formats

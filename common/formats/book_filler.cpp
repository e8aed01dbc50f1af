// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/book_filler.h"

#include <array>
#include <unordered_map>

#include "core/hangul_to_kana.h"
#include "core/translation.h"
#include "core/utf.h"

namespace wordkit::formats {
namespace {

// Turns the rows a reader hands over into a word book plus notes for the user. ImportWith runs the
// reader into BookFiller, which checks and converts each row, inserts it and remembers rows whose
// insertion was turned down as repeats. Only when there are repeats does it run the reader again,
// into FirstLineFinder, to learn which line was kept. Both receivers must treat semicolons alike,
// since the words the filler stored are the keys the finder looks up.
constexpr std::array<const char*, 3> kFieldNames = {TrNoop("word"), TrNoop("reading"),
                                                    TrNoop("meaning")};

// Why a note file cannot hold the field as it is, or nothing: a line break.
std::optional<std::string> UnstorableText(std::u16string_view field) {
  if (field.find(u'\r') != std::u16string_view::npos) {
    return Tr("holds a carriage return (CR), which a note file cannot carry");
  }
  if (field.find(u'\n') != std::u16string_view::npos) {
    return Tr("holds a line break (LF), which a note file cannot carry");
  }
  return std::nullopt;
}

bool HoldsSemicolon(std::u16string_view field) {
  return field.find(u';') != std::u16string_view::npos;
}

// The result is a view of `into`, which must outlive it and stay unchanged while the view is in
// use.
std::u16string_view Fullwidth(std::u16string_view field, std::u16string& into) {
  into.assign(field);
  for (char16_t& u : into) {
    u = u == u';' ? u'\uFF1B' : u;
  }
  return into;
}

// Owns its word, because the views in a row may point into buffers that the next row overwrites.
// The line is that of the row left out.
struct Repeat {
  std::u16string word;
  std::size_t line;
};

class BookFiller final : public RowReceiver {
 public:
  BookFiller(ImportedBook& imported, const RowRules& rules) : imported_(imported), rules_(rules) {}

  // Fields are checked in order, the line break before the semicolon in each. Under Skip the first
  // ';' ends the checks, so a row with ';' in its word and LF in its meaning is left out with a
  // note, while LF in the word and ';' in the meaning refuses the whole input.
  std::optional<InputProblem> Row(const ImportedRow& row) override {
    if (row.word.empty()) {
      return InputProblem{row.line, Tr("the word is empty")};
    }
    std::array<std::u16string_view, 3> fields = {row.word, row.reading, row.meaning};
    // TRANSLATORS: %1 is a field's name (word, reading, meaning), %2 its text, %3 why a note
    // file cannot hold it.
    auto told = [&](std::size_t i, const char* why) {
      return Filled(Tr("the %1 %2 %3"), {Tr(kFieldNames[i]), Quoted(fields[i]), why});
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (auto why = UnstorableText(fields[i])) {
        return InputProblem{row.line, told(i, why->c_str())};
      }
      if (!HoldsSemicolon(fields[i])) {
        continue;
      }
      switch (rules_.semicolons) {
        case SemicolonPolicy::Refuse:
          return InputProblem{row.line,
                              told(i, Tr("holds ';', which separates the fields of a note file")),
                              InputProblem::Cause::Semicolon};
        case SemicolonPolicy::Skip:
          imported_.notes.push_back(
              {row.line,
               told(i, Tr("holds ';', which a note file cannot carry; the row is left out"))});
          return std::nullopt;
        case SemicolonPolicy::Fullwidth:
          // The note is made before the field is replaced, because told() quotes fields[i] as it
          // stands at the call.
          if (!fullwidthNoted_) {
            imported_.notes.push_back(
                {row.line, told(i, Tr("holds ';', written as the fullwidth '；' (here and in "
                                      "every later field)"))});
            fullwidthNoted_ = true;
          }
          // Each field has a buffer of its own: up to three widened views must stay valid together
          // until the insertion below.
          fields[i] = Fullwidth(fields[i], widened_[i]);
          break;
      }
    }
    std::u16string_view reading = fields[1];
    if (rules_.hangulReadings) {
      // Kept in a member, since `reading` is only a view of it.
      converted_ = HangulToKana(fields[1]);
      reading = converted_;
    }
    if (!imported_.book.InsertIfAbsent({fields[0], reading, fields[2], row.count})) {
      // Stores the word after any widening, the same form the finder builds from the second
      // reading.
      repeats_.push_back({std::u16string(fields[0]), row.line});
    }
    return std::nullopt;
  }
  void Note(InputProblem note) override { imported_.notes.push_back(std::move(note)); }

  const std::vector<Repeat>& Repeats() const { return repeats_; }

 private:
  ImportedBook& imported_;
  RowRules rules_;
  bool fullwidthNoted_ = false;
  std::array<std::u16string, 3> widened_;
  std::u16string converted_;
  std::vector<Repeat> repeats_;
};

// Finds the first row of each repeated word in a second reading: repeats are few, so this
// costs less than keeping the line of every word.
class FirstLineFinder final : public RowReceiver {
 public:
  FirstLineFinder(const std::vector<Repeat>& repeats, SemicolonPolicy semicolons)
      : semicolons_(semicolons) {
    for (const Repeat& repeat : repeats) {
      firstLine_.emplace(repeat.word, 0);
    }
  }
  std::optional<InputProblem> Row(const ImportedRow& row) override {
    // Without this, a row the filler skipped could be named as the one that was kept. Refuse needs
    // no case, as a ';' there ends the import before a second reading.
    if (semicolons_ == SemicolonPolicy::Skip &&
        (HoldsSemicolon(row.word) || HoldsSemicolon(row.reading) || HoldsSemicolon(row.meaning))) {
      return std::nullopt;  // left out, as the filler did
    }
    std::u16string word(row.word);
    if (semicolons_ == SemicolonPolicy::Fullwidth) {
      Fullwidth(row.word, word);
    }
    auto found = firstLine_.find(word);
    // Only the first match sets the line; later rows of the word find it nonzero.
    if (found != firstLine_.end() && found->second == 0) {
      found->second = row.line;
    }
    return std::nullopt;
  }
  void Note(InputProblem) override {}
  // at() throws for a word that was not among the repeats given to the constructor.
  std::size_t FirstLine(const std::u16string& word) const { return firstLine_.at(word); }

 private:
  SemicolonPolicy semicolons_;
  std::unordered_map<std::u16string, std::size_t> firstLine_;
};

}  // namespace

std::string Quoted(std::u16string_view text) {
  std::string quoted(1, '"');
  quoted += ToUtf8(text);
  quoted += '"';
  return quoted;
}

std::variant<ImportedBook, InputProblem> ImportWith(const RowReader& read, const RowRules& rules) {
  ImportedBook imported;
  BookFiller filler(imported, rules);
  if (auto problem = read(filler)) {
    return std::move(*problem);
  }
  if (!filler.Repeats().empty()) {
    FirstLineFinder finder(filler.Repeats(), rules.semicolons);
    // The finder never returns a problem of its own, and the first run already got through this
    // input.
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

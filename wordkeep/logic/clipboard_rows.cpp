// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/clipboard_rows.h"

#include <utility>

#include "core/hangul_to_kana.h"
#include "formats/byte_sink.h"
#include "formats/export_text.h"
#include "formats/text_table.h"
#include "formats/word_list.h"
#include "wordkeep/logic/entry_check.h"
#include "wordkeep/logic/status_texts.h"

namespace wordkit {
namespace {

constexpr std::size_t kMostCells = 4;

class Entries final : public formats::WordList {
 public:
  explicit Entries(const std::vector<WordEntryView>& entries) : entries_(entries) {}
  void ForEach(const formats::WordVisitor& visit) const override {
    for (const WordEntryView& entry : entries_) {
      visit(entry);
    }
  }

 private:
  const std::vector<WordEntryView>& entries_;
};

}  // namespace

std::string CopiedRows(const std::vector<WordEntryView>& entries) {
  formats::StringDestination text;
  {
    formats::ByteSink sink(text);
    formats::ExportText(Entries(entries), sink, '\t', false);
    sink.Flush();
  }
  return text.Text();
}

std::variant<std::vector<BookChange>, PasteRefusal> PastedChanges(std::u16string_view text) {
  // Without a tab every line is one word; quotes then are part of it.
  const bool table = text.find(u'\t') != std::u16string_view::npos;
  std::vector<formats::TableRow> rows;
  if (table) {
    auto read = formats::ReadTable(text, u'\t');
    if (auto* problem = std::get_if<formats::InputProblem>(&read)) {
      return PasteRefusal{problem->line, u"따옴표로 시작한 칸이 닫히지 않았습니다."};
    }
    rows = std::move(std::get<std::vector<formats::TableRow>>(read));
  } else {
    std::size_t line = 0;
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = text.find(u'\n', start);
      if (end == std::u16string_view::npos) {
        end = text.size();
      }
      std::u16string_view word = text.substr(start, end - start);
      if (!word.empty() && word.back() == u'\r') {
        word.remove_suffix(1);
      }
      ++line;
      if (!word.empty()) {
        rows.push_back({line, {std::u16string(word)}});
      }
      start = end + 1;
    }
  }
  std::vector<BookChange> changes;
  for (formats::TableRow& row : rows) {
    std::vector<std::u16string>& cells = row.fields;
    if (cells.size() > kMostCells) {
      return PasteRefusal{row.line, u"칸이 " + DecimalText(cells.size()) +
                                        u"개입니다. 단어, 요미가나, 뜻, 반복수의 네 칸까지 "
                                        u"붙여넣을 수 있습니다."};
    }
    std::u16string word = std::move(cells[0]);
    std::u16string reading = cells.size() >= 3 ? std::move(cells[1]) : std::u16string();
    std::u16string meaning = cells.size() == 2   ? std::move(cells[1])
                             : cells.size() >= 3 ? std::move(cells[2])
                                                 : std::u16string();
    if (word.empty()) {
      return PasteRefusal{row.line, u"단어가 비어 있습니다."};
    }
    reading = HangulToKana(reading);
    if (std::optional<std::u16string> refusal = UnstorableEntryMessage(word, reading, meaning)) {
      return PasteRefusal{row.line, std::move(*refusal)};
    }
    changes.push_back(AddChange(std::move(word), std::move(reading), std::move(meaning)));
  }
  return changes;
}

std::u16string PasteRefusalMessage(const PasteRefusal& refusal) {
  return u"붙여넣을 글의 " + DecimalText(refusal.line) + u"번째 줄을 단어로 넣을 수 없어서 " +
         u"아무것도 붙여넣지 않았습니다.\n\n" + refusal.what;
}

std::u16string PastedStatus(std::size_t added, std::size_t repeated) {
  return u"붙여넣기: 새 단어 " + DecimalText(added) + u"개, 이미 있어서 반복수를 올린 단어 " +
         DecimalText(repeated) + u"개";
}

std::u16string CutStatus(std::size_t removed) {
  return u"잘라내기: " + DecimalText(removed) + u"단어를 클립보드에 옮겼습니다.";
}

std::u16string CopiedStatus(std::size_t copied) {
  return u"복사: " + DecimalText(copied) + u"단어를 클립보드에 넣었습니다.";
}

}  // namespace wordkit

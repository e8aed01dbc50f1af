// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/book_transfer.h"

#include <array>
#include <utility>

#include "core/utf.h"
#include "formats/byte_sink.h"
#include "formats/export_anki.h"
#include "formats/export_format.h"
#include "formats/export_kvtml.h"
#include "formats/export_kwordquiz.h"
#include "formats/export_text.h"
#include "formats/import_text.h"
#include "formats/word_list.h"
#include "wordkeep/logic/status_texts.h"

namespace wordkit {
namespace {

using formats::InputFormat;
using formats::OutputFormat;

struct ExportKind {
  OutputFormat format;
  std::u16string_view extension;
};
constexpr std::array<ExportKind, 5> kExportKinds{{
    {OutputFormat::Tsv, u"tsv"},
    {OutputFormat::Csv, u"csv"},
    {OutputFormat::Anki, u"txt"},
    {OutputFormat::KWordQuiz, u"csv"},
    {OutputFormat::Kvtml, u"kvtml"},
}};
constexpr std::u16string_view kExportFilter =
    u"탭으로 나눈 텍스트 (*.tsv)|*.tsv;*.txt|쉼표로 나눈 텍스트 (*.csv)|*.csv|"
    u"Anki 텍스트 (*.txt)|*.txt|KWordQuiz CSV (*.csv)|*.csv|KVTML (*.kvtml)|*.kvtml||";

// The first filter finds the kind from the file, as wordnote import does.
constexpr std::array<std::optional<InputFormat>, 6> kImportKinds{
    std::nullopt,           std::nullopt,       InputFormat::Anki,
    InputFormat::KWordQuiz, InputFormat::Kvtml, std::nullopt};
constexpr std::u16string_view kImportFilter =
    u"단어 파일 (*.tsv *.txt *.csv *.kvtml)|*.tsv;*.txt;*.csv;*.kvtml|"
    u"탭이나 쉼표로 나눈 텍스트 (*.tsv *.txt *.csv)|*.tsv;*.txt;*.csv|Anki 텍스트 (*.txt)|*.txt|"
    u"KWordQuiz CSV (*.csv)|*.csv|KVTML (*.kvtml)|*.kvtml|모든 파일 (*)|*||";

std::u16string_view FileName(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u'/');
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string Utf16(std::string_view utf8) {
  return FromUtf8(utf8).value_or(std::u16string(utf8.begin(), utf8.end()));
}

// The book's words, stopping when cancelled.
class Cancellable final : public formats::WordList {
 public:
  Cancellable(const WordBook& book, const std::atomic<bool>& cancelled)
      : book_(book), cancelled_(cancelled) {}
  void ForEach(const formats::WordVisitor& visit) const override {
    for (const WordEntryView entry : book_) {
      if (cancelled_.load(std::memory_order_relaxed)) {
        return;
      }
      visit(entry);
    }
  }

 private:
  const WordBook& book_;
  const std::atomic<bool>& cancelled_;
};

}  // namespace

FileDialogRequest ExportRequest(std::u16string_view bookPath) {
  FileDialogRequest request;
  request.filter = kExportFilter;
  std::u16string name(FileName(bookPath));
  if (name.size() > 5 && name.ends_with(u".note")) {
    name.resize(name.size() - 5);
  }
  request.initialName = name.empty() ? u"단어장.tsv" : name + u".tsv";
  return request;
}

FileDialogRequest ImportRequest() {
  FileDialogRequest request;
  request.filter = kImportFilter;
  return request;
}

std::u16string ExportPath(std::u16string_view path, std::size_t filterIndex) {
  const std::u16string_view name = FileName(path);
  if (name.find(u'.') != std::u16string_view::npos || filterIndex >= kExportKinds.size()) {
    return std::u16string(path);
  }
  return std::u16string(path) + u"." + std::u16string(kExportKinds[filterIndex].extension);
}

std::variant<std::string, std::u16string> ExportBytes(const WordBook& book, std::size_t filterIndex,
                                                      std::u16string_view bookPath,
                                                      const std::atomic<bool>& cancelled) {
  const OutputFormat format = kExportKinds.at(filterIndex).format;
  const Cancellable words(book, cancelled);
  if (format == OutputFormat::Kvtml) {
    if (std::optional<std::string> problem = formats::KvtmlProblem(formats::BookWords(book))) {
      return u"KVTML로 내보낼 수 없습니다.\n\n" + Utf16(*problem);
    }
  }
  // The title as wordnote takes it from its input's name.
  std::u16string title(FileName(bookPath));
  if (title.size() > 5 && title.ends_with(u".note")) {
    title.resize(title.size() - 5);
  }
  if (title.empty()) {
    title = u"단어장";
  }
  formats::StringDestination bytes;
  {
    formats::ByteSink sink(bytes);
    switch (format) {
      case OutputFormat::Tsv:
      case OutputFormat::Csv:
        formats::ExportText(words, sink, format == OutputFormat::Csv ? ',' : '\t', false);
        break;
      case OutputFormat::Anki:
        formats::ExportAnki(words, sink, {title, false});
        break;
      case OutputFormat::KWordQuiz:
        formats::ExportKWordQuiz(words, sink, title);
        break;
      case OutputFormat::Kvtml:
        formats::ExportKvtml(words, sink, title);
        break;
    }
    sink.Flush();
  }
  if (cancelled.load()) {
    return std::string();
  }
  return bytes.Text();
}

std::variant<Imported, std::u16string> ImportBytes(std::string_view bytes, std::size_t filterIndex,
                                                   std::u16string_view path) {
  formats::ImportSettings settings;
  settings.format = filterIndex < kImportKinds.size() ? kImportKinds[filterIndex] : std::nullopt;
  auto imported = formats::ImportText(bytes, settings);
  if (const auto* problem = std::get_if<formats::InputProblem>(&imported)) {
    return u"'" + std::u16string(path) + u"' 파일의 " + DecimalText(problem->line) +
           u"번째 줄을 읽을 수 없어서 아무것도 가져오지 않았습니다.\n\n" + Utf16(problem->what);
  }
  auto& book = std::get<formats::ImportedBook>(imported);
  Imported result{std::move(book.book), {}};
  for (const formats::InputProblem& note : book.notes) {
    result.notes += u"\n- " + DecimalText(note.line) + u"번째 줄: " + Utf16(note.what);
  }
  if (!result.notes.empty()) {
    result.notes =
        u"'" + std::u16string(path) + u"' 파일에서 가져오지 않은 줄이 있습니다:" + result.notes;
  }
  return result;
}

std::vector<BookChange> AdditionsOf(const WordBook& imported) {
  std::vector<BookChange> changes;
  changes.reserve(imported.Count());
  for (const WordEntryView entry : imported) {
    changes.push_back(AddChange(std::u16string(entry.word), std::u16string(entry.yomigana),
                                std::u16string(entry.meaning)));
  }
  return changes;
}

bool IsNoteFileName(std::u16string_view path) {
  return FileName(path).ends_with(u".note");
}

std::u16string ImportChoiceQuestion(std::u16string_view path, std::size_t words) {
  return u"'" + std::u16string(FileName(path)) + u"' 파일에서 " + DecimalText(words) +
         u"단어를 읽었습니다.\n\n예: 지금 단어장에 더합니다(있는 단어는 반복수를 올립니다)."
         u"\n아니요: 새 단어장으로 엽니다.";
}

std::u16string DropImportQuestion(std::u16string_view path) {
  return u"'" + std::u16string(FileName(path)) +
         u"' 파일은 단어장 파일(.note)이 아닙니다. "
         u"이 파일의 단어를 가져올까요?";
}

std::u16string ImportedStatus(std::size_t added, std::size_t repeated) {
  return u"가져오기: 새 단어 " + DecimalText(added) + u"개, 이미 있어서 반복수를 올린 단어 " +
         DecimalText(repeated) + u"개";
}

std::u16string ExportedStatus(std::u16string_view path, std::size_t words) {
  return u"내보내기: " + DecimalText(words) + u"단어를 '" + std::u16string(FileName(path)) +
         u"'에 썼습니다.";
}

std::u16string NewBookNameFor(std::u16string_view path) {
  std::u16string name(FileName(path));
  const std::size_t dot = name.find_last_of(u'.');
  if (dot != std::u16string::npos && dot > 0) {
    name.resize(dot);
  }
  return name + u".note";
}

}  // namespace wordkit

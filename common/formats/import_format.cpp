// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_format.h"

#include "formats/text_table.h"

namespace wordkit::formats {

// Tells the kinds of input apart by how they start. XML is looked for in the raw bytes, the other
// kinds in decoded text, where fixed headers are tried before the width of the first row, so a
// header row of two fields is not taken for a word and its meaning.
bool LooksLikeXml(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  }
  return bytes.starts_with("<?xml") || bytes.starts_with("<kvtml") ||
         bytes.starts_with("<!DOCTYPE kvtml");
}

InputFormat DetectFormat(std::u16string_view text, char16_t separator) {
  constexpr std::u16string_view kAnkiHeaders[] = {
      u"#separator:", u"#html:",        u"#columns:",         u"#tags column:", u"#deck:",
      u"#notetype:",  u"#guid column:", u"#notetype column:", u"#deck column:", u"#tags:"};
  for (std::u16string_view header : kAnkiHeaders) {
    if (text.starts_with(header)) {
      return InputFormat::Anki;
    }
  }
  // The key is six characters long, so text[6] is what follows it.
  if (text.starts_with(u"Title:") && text.size() > 6 &&
      (text[6] == u'\t' || text[6] == u',' || text[6] == u';')) {
    return InputFormat::KWordQuiz;
  }
  TableReader reader(text, separator);
  TableRow row;
  if (reader.Next(row) && row.fields.size() == 2) {
    return InputFormat::TwoColumns;
  }
  return InputFormat::Text;
}

}  // namespace wordkit::formats

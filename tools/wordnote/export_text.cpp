#include "export_text.h"

#include <charconv>

#include "text_table.h"
#include "utf.h"

namespace wordkit::wordnote {

std::string ExportText(const WordBook& book, bool withHeader) {
  std::string out;
  if (withHeader) {
    out += kExportHeader;
  }
  for (const WordEntry& entry : book) {
    AppendTableField(out, ToUtf8(entry.word));
    out += '\t';
    AppendTableField(out, ToUtf8(entry.yomigana));
    out += '\t';
    AppendTableField(out, ToUtf8(entry.meaning));
    out += '\t';
    char digits[12];
    auto end = std::to_chars(digits, digits + sizeof digits, entry.repeatCount).ptr;
    out.append(digits, end);
    out += '\n';
  }
  return out;
}

}  // namespace wordkit::wordnote

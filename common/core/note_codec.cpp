#include "note_codec.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace wordkit {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kSeparator = u';';

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\v' ||
         unit == u'\f';
}

// Leading blanks, an optional sign, then digits up to the first other unit; no digits read as
// 0, and a value beyond 32 bits reads as the nearest 32-bit value.
std::int32_t ParseCount(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = std::min<std::int64_t>(value * 10 + (text[i] - u'0'), kLimit);
  }
  if (negative) {
    return static_cast<std::int32_t>(-value);
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

// Takes the text before the first ';' and drops it with one more unit; without a ';' the
// field is empty and only one unit goes.
std::u16string_view TakeField(std::u16string_view& line) {
  std::size_t end = line.find(kSeparator);
  if (end == std::u16string_view::npos) {
    line.remove_prefix(line.empty() ? 0 : 1);
    return {};
  }
  std::u16string_view field = line.substr(0, end);
  line.remove_prefix(end + 1);
  return field;
}

NoteRecord ReadRecord(std::u16string_view line) {
  NoteRecord record;
  record.word = TakeField(line);
  record.yomigana = TakeField(line);
  record.meaning = TakeField(line);
  record.repeatCount = ParseCount(line);
  return record;
}

void AppendUnits(char*& out, std::u16string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, text.data(), text.size() * 2);
    out += text.size() * 2;
  } else {
    for (char16_t unit : text) {
      *out++ = static_cast<char>(unit & 0xFF);
      *out++ = static_cast<char>(unit >> 8);
    }
  }
}

void AppendAscii(char*& out, std::string_view ascii) {
  for (char c : ascii) {
    *out++ = c;
    *out++ = 0;
  }
}

}  // namespace

WordEntry NoteRecord::ToEntry() const {
  return WordEntry{std::u16string(word), std::u16string(yomigana), std::u16string(meaning),
                   repeatCount};
}

std::string EncodeNoteFile(const WordBook& book) {
  struct Digits {
    char text[12];
    std::size_t size;
  };
  auto digitsOf = [](std::int32_t count) {
    Digits d{};
    d.size =
        static_cast<std::size_t>(std::to_chars(d.text, d.text + sizeof d.text, count).ptr - d.text);
    return d;
  };

  std::size_t units = 1;  // byte-order mark
  for (const WordEntry& e : book) {
    units += e.word.size() + e.yomigana.size() + e.meaning.size() + 3 +
             digitsOf(e.repeatCount).size + 2;  // CR LF
  }
  if (!book.Empty()) {
    --units;  // the last record ends with LF alone
  }

  std::string bytes(units * 2, '\0');
  char* out = bytes.data();
  *out++ = '\xFF';  // byte-order mark, little-endian
  *out++ = '\xFE';
  std::size_t remaining = book.Count();
  for (const WordEntry& e : book) {
    AppendUnits(out, e.word);
    AppendAscii(out, ";");
    AppendUnits(out, e.yomigana);
    AppendAscii(out, ";");
    AppendUnits(out, e.meaning);
    AppendAscii(out, ";");
    Digits d = digitsOf(e.repeatCount);
    AppendAscii(out, std::string_view(d.text, d.size));
    AppendAscii(out, --remaining == 0 ? "\n" : "\r\n");
  }
  return bytes;
}

NoteRecordReader::NoteRecordReader(std::string_view bytes) {
  std::size_t units = bytes.size() / 2;  // an odd last byte is ignored
  text_.resize(units);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(text_.data(), bytes.data(), units * 2);
  } else {
    for (std::size_t i = 0; i < units; ++i) {
      text_[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
  }
  // Only a real byte-order mark is skipped: a file without one keeps its first character.
  cursor_ = !text_.empty() && text_[0] == kByteOrderMark ? 1 : 0;
}

bool NoteRecordReader::Next(NoteRecord& record) {
  if (finished_) {
    return false;
  }
  std::u16string_view text(text_);
  for (std::size_t cr = text.find(u'\r', cursor_); cr != std::u16string_view::npos;
       cr = text.find(u'\r', cr + 1)) {
    if (cr + 1 < text.size() && text[cr + 1] == u'\n') {
      record = ReadRecord(text.substr(cursor_, cr - cursor_));
      cursor_ = cr + 2;  // the LF of the pair is not part of the next line
      return true;
    }
  }
  finished_ = true;
  std::u16string_view last = text.substr(cursor_);
  if (last.empty()) {
    return false;
  }
  record = ReadRecord(last);
  return true;
}

void DecodeNoteFile(std::string_view bytes, WordBook& book) {
  NoteRecordReader reader(bytes);
  std::vector<WordEntry> entries;
  NoteRecord record;
  while (reader.Next(record)) {
    entries.push_back(record.ToEntry());
  }
  book.AssignInOrder(std::move(entries));
}

}  // namespace wordkit

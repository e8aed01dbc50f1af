#include "wordnote/table_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace wordkit::wordnote {
namespace {

constexpr std::size_t kCountDigits = 11;  // -2147483648

// Three bytes cover every unit: a doubled quote takes two, a surrogate pair four for two.
std::size_t MostBytesOf(std::u16string_view text) {
  return text.size() * 3 + 2;
}

bool IsSurrogate(char32_t u) {
  return u - 0xD800 < 0x800;
}

// Tab, LF, CR, '"' and ',': the characters that make a field need quotes. A comma is quoted
// so that no first line looks comma-separated to an import that judges the separator.
bool NeedsQuotes(char32_t u) {
  constexpr std::uint64_t kMask =
      1ull << 0x09 | 1ull << 0x0A | 1ull << 0x0D | 1ull << 0x22 | 1ull << 0x2C;
  return (u < 64) & static_cast<bool>(kMask >> (u & 63) & 1);
}

char* PutCodePoint(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The unit at i, or the pair starting there (then i moves on to its second unit); an
// unpaired surrogate reads as U+FFFD.
char32_t CodePointAt(std::u16string_view text, std::size_t& i) {
  char32_t u = text[i];
  if (!IsSurrogate(u)) {
    return u;
  }
  char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
  if (u <= 0xDBFF && (next & 0xFC00) == 0xDC00) {
    ++i;
    return 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00);
  }
  return 0xFFFD;
}

char* PutQuoted(char* out, std::u16string_view text) {
  *out++ = '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = CodePointAt(text, i);
    if (c == u'"') {
      *out++ = '"';
    }
    out = PutCodePoint(out, c);
  }
  *out++ = '"';
  return out;
}

// Most fields are short runs of kana, kanji, Hangul and blanks. Each unit of the Basic
// Multilingual Plane is written without branching on its length, which would be guessed
// wrong at every change between blank and syllable; only surrogates and the characters
// that call for quotes leave this path.
char* PutField(char* out, std::u16string_view text) {
  if (text.starts_with(u'\uFEFF')) [[unlikely]] {
    return PutQuoted(out, text);  // at the start of a text it would read as a byte-order mark
  }
  char* start = out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (NeedsQuotes(u)) [[unlikely]] {
      return PutQuoted(start, text);
    }
    if (IsSurrogate(u)) [[unlikely]] {
      out = PutCodePoint(out, CodePointAt(text, i));
      continue;
    }
    bool two = u >= 0x80, three = u >= 0x800;
    out[0] = static_cast<char>(three ? 0xE0 | u >> 12 : two ? 0xC0 | u >> 6 : u);
    out[1] = static_cast<char>(three ? 0x80 | (u >> 6 & 0x3F) : 0x80 | (u & 0x3F));
    out[2] = static_cast<char>(0x80 | (u & 0x3F));
    out += 1 + static_cast<int>(two) + static_cast<int>(three);
  }
  return out;
}

}  // namespace

TableWriter::TableWriter(std::size_t expectedBytes)
    : buffer_(expectedBytes > 0 ? new char[expectedBytes] : nullptr), capacity_(expectedBytes) {}

char* TableWriter::Room(std::size_t bytes) {
  if (capacity_ - used_ < bytes) {
    std::size_t capacity = std::max(capacity_ * 2, used_ + bytes);
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (used_ > 0) {
      std::memcpy(grown.get(), buffer_.get(), used_);
    }
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  return buffer_.get() + used_;
}

void TableWriter::Row(std::u16string_view word, std::u16string_view reading,
                      std::u16string_view meaning, std::int32_t count) {
  char* out =
      Room(MostBytesOf(word) + MostBytesOf(reading) + MostBytesOf(meaning) + 3 + kCountDigits + 1);
  out = PutField(out, word);
  *out++ = '\t';
  out = PutField(out, reading);
  *out++ = '\t';
  out = PutField(out, meaning);
  *out++ = '\t';
  out = std::to_chars(out, out + kCountDigits, count).ptr;
  *out++ = '\n';
  Commit(out);
}

void TableWriter::Field(std::u16string_view text) {
  Commit(PutField(Room(MostBytesOf(text)), text));
}

void TableWriter::Raw(std::string_view ascii) {
  char* out = Room(ascii.size());
  Commit(std::copy(ascii.begin(), ascii.end(), out));
}

}  // namespace wordkit::wordnote

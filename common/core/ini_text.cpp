// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_text.h"

#include <cstddef>
#include <vector>

#include "core/utf.h"

namespace wordkit {
namespace {

constexpr std::size_t kNone = std::string::npos;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

int OctalDigit(char c) {
  return c >= '0' && c <= '7' ? c - '0' : -1;
}

// A section or key name as written: "%20" for a blank, "%U0100" beyond Latin-1, '\' for '/'.
std::u16string UnescapedName(std::string_view name) {
  std::u16string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '\\') {
      out += u'/';
    } else if (c == '%' && i + 5 < name.size() && name[i + 1] == 'U' &&
               HexDigit(name[i + 2]) >= 0 && HexDigit(name[i + 3]) >= 0 &&
               HexDigit(name[i + 4]) >= 0 && HexDigit(name[i + 5]) >= 0) {
      out += static_cast<char16_t>(HexDigit(name[i + 2]) << 12 | HexDigit(name[i + 3]) << 8 |
                                   HexDigit(name[i + 4]) << 4 | HexDigit(name[i + 5]));
      i += 5;
    } else if (c == '%' && i + 2 < name.size() && HexDigit(name[i + 1]) >= 0 &&
               HexDigit(name[i + 2]) >= 0) {
      out += static_cast<char16_t>(HexDigit(name[i + 1]) << 4 | HexDigit(name[i + 2]));
      i += 2;
    } else {
      out += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
  }
  return out;
}

std::string EscapedName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
        c == '-' || c == '.') {
      out += c;
    } else if (c == '/') {
      out += '\\';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

bool SameName(std::string_view written, std::string_view wanted) {
  const std::u16string name = UnescapedName(written);
  if (name.size() != wanted.size()) {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != static_cast<char16_t>(static_cast<unsigned char>(wanted[i]))) {
      return false;
    }
  }
  return true;
}

// One line of the file. A value goes on past a line end inside double quotes or after a
// backslash, as readers of the format take it.
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;  // before the line end
  std::size_t end = 0;         // after the line end
  std::size_t equals = kNone;  // the first '=' before any comment
  bool section = false;
  std::u16string sectionName;  // of a section line; "" for the general section
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    Line line;
    line.begin = i;
    bool quoted = false;
    bool comment = false;
    while (i < bytes.size()) {
      const char c = bytes[i];
      if (!quoted && IsLineEnd(c)) {
        break;
      }
      ++i;
      if (comment) {
        continue;
      }
      if (c == '\\' && i < bytes.size()) {
        const char next = bytes[i++];
        if (IsLineEnd(next) && i < bytes.size() && IsLineEnd(bytes[i]) && bytes[i] != next) {
          ++i;
        }
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ';' && !quoted) {
        comment = true;
      } else if (c == '=' && line.equals == kNone) {
        line.equals = i - 1;
      }
    }
    line.contentEnd = i;
    if (i < bytes.size()) {
      const char first = bytes[i++];
      if (i < bytes.size() && IsLineEnd(bytes[i]) && bytes[i] != first) {
        ++i;
      }
    }
    line.end = i;
    const std::string_view text = bytes.substr(line.begin, line.contentEnd - line.begin);
    if (!text.empty() && text.front() == '[') {
      const std::size_t close = text.find(']');
      if (close != kNone) {
        line.section = true;
        const std::string_view name = Trimmed(text.substr(1, close - 1));
        const std::u16string decoded = UnescapedName(name);
        bool general = decoded.size() == 7;
        for (std::size_t k = 0; general && k < 7; ++k) {
          general = (decoded[k] | 0x20) == u"general"[k];
        }
        line.sectionName = general ? std::u16string() : decoded;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool SectionIs(const std::u16string& current, std::string_view section) {
  if (current.size() != section.size()) {
    return false;
  }
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (current[i] != static_cast<char16_t>(static_cast<unsigned char>(section[i]))) {
      return false;
    }
  }
  return true;
}

// The lines of `key` in `section`, in file order.
std::vector<Line> KeyLines(std::string_view bytes, std::string_view section, std::string_view key) {
  std::vector<Line> found;
  std::u16string current;
  for (const Line& line : SplitLines(bytes)) {
    if (line.section) {
      current = line.sectionName;
    } else if (line.equals != kNone && SectionIs(current, section) &&
               SameName(Trimmed(bytes.substr(line.begin, line.equals - line.begin)), key)) {
      found.push_back(line);
    }
  }
  return found;
}

// UTF-8 as a lenient reader takes it: a byte that starts no valid sequence reads as U+FFFD, and
// a sequence cut short by the end of the run is dropped.
void AppendLenientUtf8(std::u16string& out, std::string_view bytes) {
  while (!bytes.empty()) {
    Utf8Error error;
    if (std::optional<std::u16string> whole = FromUtf8(bytes, &error)) {
      out += *whole;
      return;
    }
    out += *FromUtf8(bytes.substr(0, error.offset));
    bytes.remove_prefix(error.offset);
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    bool cutShort = lead >= 0xC2 && lead <= 0xF4 && bytes.size() < length;
    for (std::size_t k = 1; cutShort && k < bytes.size(); ++k) {
      cutShort = (static_cast<unsigned char>(bytes[k]) & 0xC0) == 0x80;
    }
    if (cutShort) {
      return;
    }
    out += u'\uFFFD';
    bytes.remove_prefix(1);
  }
}

void ChopTrailingBlanks(std::u16string& text, std::size_t limit) {
  while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) {
    text.pop_back();
  }
}

char16_t EscapedCharacter(char c) {
  switch (c) {
    case 'a':
      return u'\a';
    case 'b':
      return u'\b';
    case 'f':
      return u'\f';
    case 'n':
      return u'\n';
    case 'r':
      return u'\r';
    case 't':
      return u'\t';
    case 'v':
      return u'\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
      return static_cast<char16_t>(c);
    default:
      return 0;
  }
}

bool StartsWith(std::u16string_view text, std::u16string_view start) {
  return text.substr(0, start.size()) == start;
}

// A text in the notation for other types, or a text that had to be written in it.
IniValue TypedValue(std::u16string text) {
  if (StartsWith(text, u"@") && !text.empty() && text.back() == u')') {
    if (StartsWith(text, u"@String(")) {
      return {IniValue::Kind::Text, text.substr(8, text.size() - 9)};
    }
    for (std::u16string_view other :
         {u"@ByteArray(", u"@Variant(", u"@DateTime(", u"@Rect(", u"@Size(", u"@Point("}) {
      if (StartsWith(text, other)) {
        return {IniValue::Kind::NoText, {}};
      }
    }
    if (text == u"@Invalid()") {
      return {IniValue::Kind::NoText, {}};
    }
  }
  if (StartsWith(text, u"@@")) {
    return {IniValue::Kind::Text, text.substr(1)};
  }
  return {IniValue::Kind::Text, std::move(text)};
}

void AppendUtf8Of(std::string& out, std::u16string_view units) {
  out += ToUtf8(units);
}

}  // namespace

std::optional<std::string> IniDocument::RawValue(std::string_view section,
                                                 std::string_view key) const {
  const std::vector<Line> lines = KeyLines(bytes_, section, key);
  if (lines.empty()) {
    return std::nullopt;
  }
  const Line& line = lines.back();
  return bytes_.substr(line.equals + 1, line.contentEnd - line.equals - 1);
}

void IniDocument::SetRawValue(std::string_view section, std::string_view key,
                              std::string_view raw) {
  if (const std::vector<Line> lines = KeyLines(bytes_, section, key); !lines.empty()) {
    // The blanks after the '=' stay, as the hand that wrote them put them.
    const Line& line = lines.back();
    std::size_t value = line.equals + 1;
    while (value < line.contentEnd && (bytes_[value] == ' ' || bytes_[value] == '\t')) {
      ++value;
    }
    bytes_.replace(value, line.contentEnd - value, raw);
    return;
  }
  const std::string newLine = EscapedName(key) + '=' + std::string(raw) + '\n';
  // After the last line of the section's last block that is not blank.
  std::size_t insertAt = kNone;
  std::u16string current;
  bool inSection = section.empty();
  if (inSection) {
    insertAt = 0;
  }
  for (const Line& line : SplitLines(bytes_)) {
    if (line.section) {
      current = line.sectionName;
      inSection = SectionIs(current, section);
      if (inSection) {
        insertAt = line.end;
      }
    } else if (inSection &&
               !Trimmed(std::string_view(bytes_).substr(line.begin, line.contentEnd - line.begin))
                    .empty()) {
      insertAt = line.end;
    }
  }
  if (insertAt != kNone) {
    if (insertAt > 0 && !IsLineEnd(bytes_[insertAt - 1])) {
      bytes_.insert(insertAt, "\n");
      ++insertAt;
    }
    bytes_.insert(insertAt, newLine);
    return;
  }
  if (!bytes_.empty()) {
    if (!IsLineEnd(bytes_.back())) {
      bytes_ += '\n';
    }
    bytes_ += '\n';
  }
  bytes_ += '[' + EscapedName(section) + "]\n" + newLine;
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  const std::vector<Line> lines = KeyLines(bytes_, section, key);
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    bytes_.erase(line->begin, line->end - line->begin);
  }
}

IniValue DecodeIniValue(std::string_view raw) {
  std::u16string text;
  std::u16string joined;
  bool list = false;
  bool quoted = false;
  bool valueQuoted = false;
  std::size_t i = 0;
  std::size_t chopLimit = 0;
  auto skipBlanks = [&] {
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) {
      ++i;
    }
    chopLimit = text.size();
  };
  skipBlanks();
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\\') {
      ++i;
      if (i >= raw.size()) {
        break;
      }
      const char escaped = raw[i++];
      if (const char16_t unit = EscapedCharacter(escaped); unit != 0) {
        text += unit;
      } else if (escaped == 'x') {
        if (i < raw.size() && HexDigit(raw[i]) >= 0) {
          char16_t value = 0;
          while (i < raw.size() && HexDigit(raw[i]) >= 0) {
            value = static_cast<char16_t>(value << 4 | HexDigit(raw[i++]));
          }
          text += value;
        }
      } else if (OctalDigit(escaped) >= 0) {
        auto value = static_cast<char16_t>(OctalDigit(escaped));
        while (i < raw.size() && OctalDigit(raw[i]) >= 0) {
          value = static_cast<char16_t>(value << 3 | OctalDigit(raw[i++]));
        }
        text += value;
      } else if (IsLineEnd(escaped) && i < raw.size() && IsLineEnd(raw[i]) && raw[i] != escaped) {
        ++i;  // a line continued
      }
      chopLimit = text.size();
    } else if (c == '"') {
      ++i;
      valueQuoted = true;
      quoted = !quoted;
      if (!quoted) {
        skipBlanks();
      }
    } else if (c == ',' && !quoted) {
      if (!valueQuoted) {
        ChopTrailingBlanks(text, chopLimit);
      }
      joined += (list ? u"," : u"") + text;
      list = true;
      text.clear();
      valueQuoted = false;
      ++i;
      skipBlanks();
    } else if (c == ';' && !quoted) {
      break;  // a comment to the line's end
    } else {
      std::size_t j = i + 1;
      while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',' &&
             (quoted || raw[j] != ';')) {
        ++j;
      }
      AppendLenientUtf8(text, raw.substr(i, j - i));
      i = j;
    }
  }
  if (!valueQuoted) {
    ChopTrailingBlanks(text, chopLimit);
  }
  if (list) {
    return {IniValue::Kind::List, joined + u"," + text};
  }
  return TypedValue(std::move(text));
}

std::string EncodeIniText(std::u16string_view value) {
  std::u16string text(value);
  if (text.find(u'\0') != std::u16string::npos) {
    text = u"@String(" + text + u")";
  } else if (StartsWith(text, u"@")) {
    text = u"@" + text;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  auto hexOf = [](char16_t unit) {
    std::string digits;
    do {
      digits.insert(digits.begin(), kHex[unit & 15]);
      unit = static_cast<char16_t>(unit >> 4);
    } while (unit != 0);
    return "\\x" + digits;
  };
  std::string out;
  bool needsQuotes = false;
  bool escapeNextDigit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u';' || unit == u',' || unit == u'=') {
      needsQuotes = true;
    }
    if (escapeNextDigit && unit < 0x80 && HexDigit(static_cast<char>(unit)) >= 0) {
      out += hexOf(unit);
      continue;
    }
    escapeNextDigit = false;
    switch (unit) {
      case u'\0':
        out += "\\0";
        escapeNextDigit = true;
        break;
      case u'\a':
        out += "\\a";
        break;
      case u'\b':
        out += "\\b";
        break;
      case u'\f':
        out += "\\f";
        break;
      case u'\n':
        out += "\\n";
        break;
      case u'\r':
        out += "\\r";
        break;
      case u'\t':
        out += "\\t";
        break;
      case u'\v':
        out += "\\v";
        break;
      case u'"':
      case u'\\':
        out += '\\';
        out += static_cast<char>(unit);
        break;
      default:
        if (unit <= 0x1F) {
          out += hexOf(unit);
          escapeNextDigit = true;
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
          AppendUtf8Of(out, text.substr(i, 2));
          ++i;
        } else {
          AppendUtf8Of(out, text.substr(i, 1));
        }
    }
  }
  if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
    out = '"' + out + '"';
  }
  return out;
}

std::string EncodeIniInteger(std::int32_t value) {
  return std::to_string(value);
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/html_text.h"

#include <array>

namespace wordkit::formats {
namespace {

char16_t Lower(char16_t u) {
  return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u - u'A' + u'a') : u;
}

bool IsNameChar(char16_t u) {
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The tag's name in small letters, without a leading '/'.
std::u16string TagName(std::u16string_view tag) {
  std::size_t i = 1;
  if (i < tag.size() && tag[i] == u'/') {
    ++i;
  }
  std::u16string name;
  for (; i < tag.size() && IsNameChar(tag[i]); ++i) {
    name += Lower(tag[i]);
  }
  return name;
}

bool BreaksText(const std::u16string& name) {
  constexpr std::array<std::u16string_view, 20> kBlocks = {
      u"br", u"div", u"p",  u"li", u"ul", u"ol", u"tr", u"td",  u"th",         u"table",
      u"h1", u"h2",  u"h3", u"h4", u"h5", u"h6", u"hr", u"pre", u"blockquote", u"dd"};
  for (std::u16string_view block : kBlocks) {
    if (name == block) {
      return true;
    }
  }
  return false;
}

// The length of a tag or comment starting at `at` ('<'), or 0 when none starts there.
std::size_t TagLength(std::u16string_view html, std::size_t at) {
  if (html.substr(at).starts_with(u"<!--")) {
    std::size_t end = html.find(u"-->", at + 4);
    return end == std::u16string_view::npos ? 0 : end + 3 - at;
  }
  if (at + 1 >= html.size()) {
    return 0;
  }
  char16_t next = html[at + 1];
  if (!(next == u'/' || next == u'!' || IsNameChar(next))) {
    return 0;
  }
  std::size_t end = html.find(u'>', at + 1);
  return end == std::u16string_view::npos ? 0 : end + 1 - at;
}

bool AppendCodePoint(std::u16string& out, unsigned long c) {
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return false;
  }
  if (c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
  return true;
}

// Decodes the entity at `at` ('&') into out and returns its length, or 0 when none is there.
std::size_t Entity(std::u16string_view html, std::size_t at, std::u16string& out) {
  std::size_t end = html.find(u';', at);
  if (end == std::u16string_view::npos || end - at > 10) {
    return 0;
  }
  std::u16string_view name = html.substr(at + 1, end - at - 1);
  struct Named {
    std::u16string_view name;
    char16_t unit;
  };
  constexpr std::array<Named, 6> kNamed = {{{u"amp", u'&'},
                                            {u"lt", u'<'},
                                            {u"gt", u'>'},
                                            {u"quot", u'"'},
                                            {u"apos", u'\''},
                                            {u"nbsp", u' '}}};
  for (const Named& n : kNamed) {
    if (name == n.name) {
      out += n.unit;
      return end + 1 - at;
    }
  }
  if (name.size() < 2 || name[0] != u'#') {
    return 0;
  }
  const bool hex = name[1] == u'x' || name[1] == u'X';
  unsigned long value = 0;
  std::u16string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) {
    return 0;
  }
  for (char16_t d : digits) {
    int digit = d >= u'0' && d <= u'9'                        ? d - u'0'
                : hex && Lower(d) >= u'a' && Lower(d) <= u'f' ? Lower(d) - u'a' + 10
                                                              : -1;
    if (digit < 0) {
      return 0;
    }
    value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
  }
  return AppendCodePoint(out, value) ? end + 1 - at : 0;
}

}  // namespace

std::u16string HtmlToText(std::u16string_view html) {
  std::u16string text;
  bool blankDue = false;  // a break since the last character
  auto put = [&](char16_t u) {
    if (blankDue && !text.empty() && text.back() != u' ' && u != u' ') {
      text += u' ';
    }
    blankDue = false;
    text += u;
  };
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == u'<') {
      if (std::size_t length = TagLength(html, i)) {
        blankDue = blankDue || BreaksText(TagName(html.substr(i, length)));
        i += length;
        continue;
      }
    } else if (html[i] == u'&') {
      std::u16string decoded;
      if (std::size_t length = Entity(html, i, decoded)) {
        for (char16_t u : decoded) {
          put(u);
        }
        i += length;
        continue;
      }
    }
    put(html[i++]);
  }
  return text;
}

std::pair<std::size_t, std::size_t> FindLineBreakTag(std::u16string_view html) {
  for (std::size_t i = html.find(u'<'); i != std::u16string_view::npos;
       i = html.find(u'<', i + 1)) {
    std::size_t length = TagLength(html, i);
    if (length > 0 && html[i + 1] != u'/' && TagName(html.substr(i, length)) == u"br") {
      return {i, i + length};
    }
  }
  return {std::u16string_view::npos, std::u16string_view::npos};
}

}  // namespace wordkit::formats

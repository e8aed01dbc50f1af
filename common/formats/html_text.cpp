// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/html_text.h"

#include <libxml/HTMLparser.h>

#include <array>

namespace wordkit::formats {
namespace {

constexpr auto kNone = std::u16string_view::npos;

char16_t Lower(char16_t u) {
  return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u - u'A' + u'a') : u;
}

bool IsNameChar(char16_t u) {
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The next place of a pattern at or after a position that only grows: each part of the text
// is searched once, however often it is asked, so that a flood of '<' or "<!--" without an
// end stays linear.
class NextFinder {
 public:
  NextFinder(std::u16string_view text, std::u16string_view pattern)
      : text_(text), pattern_(pattern) {}
  std::size_t From(std::size_t from) {
    if (!known_ || (found_ != kNone && found_ < from)) {
      found_ = text_.find(pattern_, from);
      known_ = true;
    }
    return found_;
  }

 private:
  std::u16string_view text_;
  std::u16string_view pattern_;
  std::size_t found_ = kNone;
  bool known_ = false;
};

class TagScanner {
 public:
  explicit TagScanner(std::u16string_view html)
      : html_(html), closer_(html, u">"), commentEnd_(html, u"-->") {}

  // The length of a tag or comment starting at `at` ('<'), or 0 when none starts there.
  std::size_t Length(std::size_t at) {
    if (html_.substr(at, 4) == u"<!--") {
      std::size_t end = commentEnd_.From(at + 4);
      return end == kNone ? 0 : end + 3 - at;
    }
    if (at + 1 >= html_.size()) {
      return 0;
    }
    char16_t next = html_[at + 1];
    if (!(next == u'/' || next == u'!' || IsNameChar(next))) {
      return 0;
    }
    std::size_t end = closer_.From(at + 1);
    return end == kNone ? 0 : end + 1 - at;
  }

 private:
  std::u16string_view html_;
  NextFinder closer_;
  NextFinder commentEnd_;
};

// The tag's name in small letters, without a leading '/', at most a few letters long: no
// name that matters here is longer.
std::u16string TagName(std::u16string_view tag, bool& closing) {
  std::size_t i = 1;
  closing = i < tag.size() && tag[i] == u'/';
  i += closing ? 1 : 0;
  std::u16string name;
  for (; i < tag.size() && IsNameChar(tag[i]) && name.size() <= 10; ++i) {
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

// The longest entity, named ("&thetasym;") or numeric ("&#x10FFFF;" and leading zeros), that
// is looked for: a '&' looks no further for its ';'.
constexpr std::size_t kLongestEntity = 16;

// The code point of a numeric entity's digits ("#65", "#x41"), or 0.
unsigned long NumericValue(std::u16string_view name) {
  if (name.size() < 2 || name[0] != u'#') {
    return 0;
  }
  const bool hex = name[1] == u'x' || name[1] == u'X';
  std::u16string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) {
    return 0;
  }
  unsigned long value = 0;
  for (char16_t d : digits) {
    int digit = d >= u'0' && d <= u'9'                        ? d - u'0'
                : hex && Lower(d) >= u'a' && Lower(d) <= u'f' ? Lower(d) - u'a' + 10
                                                              : -1;
    if (digit < 0 || value > 0x10FFFF) {
      return 0;
    }
    value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
  }
  return value;
}

// The code point of a named entity, through libxml2's table of HTML's entities, or 0.
unsigned long NamedValue(std::u16string_view name) {
  if (name == u"nbsp") {
    return u' ';  // a blank among the words, as Anki shows it
  }
  if (name == u"apos") {
    return u'\'';  // XML's, which HTML 4's table lacks
  }
  char ascii[kLongestEntity + 1];
  std::size_t length = 0;
  for (char16_t u : name) {
    if (!IsNameChar(u) || length == kLongestEntity) {
      return 0;
    }
    ascii[length++] = static_cast<char>(u);
  }
  ascii[length] = '\0';
  const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(ascii));
  return entity != nullptr ? entity->value : 0;
}

// Decodes the entity at `at` ('&') into out and returns its length, or 0 when none is there.
std::size_t Entity(std::u16string_view html, std::size_t at, std::u16string& out) {
  std::size_t end = html.substr(at, kLongestEntity + 2).find(u';');
  if (end == kNone || end < 2) {
    return 0;
  }
  std::u16string_view name = html.substr(at + 1, end - 1);
  const unsigned long value = name[0] == u'#' ? NumericValue(name) : NamedValue(name);
  return AppendCodePoint(out, value) ? end + 1 : 0;
}

// A text being written, where breaks between texts become one blank.
class TextOut {
 public:
  void Put(char16_t u) {
    if (blankDue_ && !text_.empty() && text_.back() != u' ' && u != u' ') {
      text_ += u' ';
    }
    blankDue_ = false;
    text_ += u;
  }
  void Break() { blankDue_ = true; }
  std::u16string& Text() { return text_; }

 private:
  std::u16string text_;
  bool blankDue_ = false;
};

// What the ruby around a character makes of it.
struct RubyState {
  bool inRuby = false;
  bool inAnnotation = false;   // <rt>
  bool inParenthesis = false;  // <rp>
  std::u16string pendingBase;  // the base since the last annotation
};

RubyText Convert(std::u16string_view html, bool withReading) {
  TextOut text, reading;
  RubyState ruby;
  bool annotated = false;
  TagScanner tags(html);
  std::u16string decoded;
  auto put = [&](char16_t u) {
    if (ruby.inParenthesis) {
      return;
    }
    if (ruby.inAnnotation) {
      reading.Put(u);
      return;
    }
    text.Put(u);
    if (withReading) {
      if (ruby.inRuby) {
        ruby.pendingBase += u;
      } else {
        reading.Put(u);
      }
    }
  };
  auto flushBase = [&] {
    for (char16_t u : ruby.pendingBase) {
      reading.Put(u);
    }
    ruby.pendingBase.clear();
  };
  auto onTag = [&](std::u16string_view tag) {
    bool closing = false;
    const std::u16string name = TagName(tag, closing);
    if (BreaksText(name)) {
      text.Break();
      reading.Break();
    }
    if (name == u"ruby") {
      if (closing) {
        flushBase();
      }
      ruby.inRuby = !closing;
      ruby.inAnnotation = ruby.inParenthesis = false;
    } else if (name == u"rt" && ruby.inRuby) {
      ruby.inAnnotation = !closing;
      if (!closing) {
        ruby.pendingBase.clear();  // the annotation stands for it
        annotated = true;
      }
    } else if (name == u"rp" && ruby.inRuby) {
      ruby.inParenthesis = !closing;
    }
  };
  for (std::size_t i = 0; i < html.size();) {
    const char16_t u = html[i];
    if (u == u'<') {
      if (std::size_t length = tags.Length(i)) {
        onTag(html.substr(i, length));
        i += length;
        continue;
      }
    } else if (u == u'&') {
      decoded.clear();
      if (std::size_t length = Entity(html, i, decoded)) {
        for (char16_t d : decoded) {
          if (d == u'\t' || d == u'\n' || d == u'\r') {
            text.Break();  // &#10; is white space as a raw line break is
            reading.Break();
          } else {
            put(d);
          }
        }
        i += length;
        continue;
      }
    } else if (u == u'\t' || u == u'\n' || u == u'\r') {
      text.Break();  // white space in HTML, however written
      reading.Break();
      ++i;
      continue;
    }
    put(u);
    ++i;
  }
  flushBase();  // an unclosed ruby
  RubyText out;
  out.base = std::move(text.Text());
  if (withReading) {
    out.reading = std::move(reading.Text());
  }
  out.annotated = annotated;
  return out;
}

bool IsBlank(char16_t u) {
  return u == u' ' || u == u'\u3000';
}

}  // namespace

std::u16string HtmlToText(std::u16string_view html) {
  return Convert(html, false).base;
}

RubyText HtmlToTextWithRuby(std::u16string_view html) {
  return Convert(html, true);
}

RubyText FuriganaOf(std::u16string_view text) {
  RubyText out;
  NextFinder closer(text, u"]");
  NextFinder opener(text, u"[");
  std::size_t copied = 0;    // text before this is written to both
  std::size_t runStart = 0;  // where the base of a '[' here would start
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsBlank(text[i])) {
      runStart = i + 1;
      continue;
    }
    if (text[i] != u'[') {
      continue;
    }
    const std::size_t end = closer.From(i + 1);
    if (end == kNone) {
      break;  // no annotation closes after this
    }
    const std::size_t nextOpen = opener.From(i + 1);
    if ((nextOpen != kNone && nextOpen < end) || end == i + 1 || runStart == i) {
      runStart = i + 1;  // not an annotation of a base, nor part of the next one's
      continue;
    }
    // The base's blank before it goes too.
    const std::size_t plainEnd =
        runStart > copied && IsBlank(text[runStart - 1]) ? runStart - 1 : runStart;
    const std::u16string_view before = text.substr(copied, plainEnd - copied);
    out.base += before;
    out.reading += before;
    out.base += text.substr(runStart, i - runStart);
    out.reading += text.substr(i + 1, end - i - 1);
    out.annotated = true;
    copied = runStart = end + 1;
    i = end;
  }
  out.base += text.substr(copied);
  out.reading += text.substr(copied);
  return out;
}

std::pair<std::size_t, std::size_t> FindLineBreakTag(std::u16string_view html) {
  TagScanner tags(html);
  for (std::size_t i = html.find(u'<'); i != kNone; i = html.find(u'<', i + 1)) {
    std::size_t length = tags.Length(i);
    bool closing = false;
    if (length > 0 && TagName(html.substr(i, length), closing) == u"br" && !closing) {
      return {i, i + length};
    }
  }
  return {kNone, kNone};
}

}  // namespace wordkit::formats

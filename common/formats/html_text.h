// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace wordkit::formats {

// The plain text of a field that Anki keeps as HTML: <br>, the tags of blocks (div, p, li, tr,
// td, headings ...) and raw tabs and line breaks become one blank between the texts around
// them, entities are decoded (every named entity of HTML 4 through libxml2's table, &nbsp; to
// a blank, and numeric ones), comments and every other tag are dropped. A '<' that starts no
// tag and a '&' that starts no entity stay as they are. Linear in the length of the field.
std::u16string HtmlToText(std::u16string_view html);

// A text with its ruby read two ways: the text as shown without the annotations, and the
// text read aloud, where each annotated base gives way to its annotation.
struct RubyText {
  std::u16string base;
  std::u16string reading;
  bool annotated = false;  // the text held ruby or furigana
};

// HtmlToText of a field, and its reading where <ruby> gives one: the text of <rt> takes the
// place of its base, <rp> is dropped from both.
RubyText HtmlToTextWithRuby(std::u16string_view html);

// Anki's furigana in a plain text: "base[reading]", the base running back to a blank (which
// goes) or the start, as in " 今日[きょう]は" or "食[た]べる".
RubyText FuriganaOf(std::u16string_view text);

// Where the first <br> tag (any case, also <br/> and <br />) starts and ends, or npos.
std::pair<std::size_t, std::size_t> FindLineBreakTag(std::u16string_view html);

}  // namespace wordkit::formats

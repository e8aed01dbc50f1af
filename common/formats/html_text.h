// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit::formats {

// The plain text of a field that Anki keeps as HTML: <br> and the tags of blocks (div, p,
// li, tr, td, headings ...) become one blank between the texts around them, entities are
// decoded (&nbsp; to a blank), comments and every other tag are dropped. A '<' that starts no
// tag stays as it is.
std::u16string HtmlToText(std::u16string_view html);

// Where the first <br> tag (any case, also <br/> and <br />) starts and ends, or npos.
std::pair<std::size_t, std::size_t> FindLineBreakTag(std::u16string_view html);

}  // namespace wordkit::formats

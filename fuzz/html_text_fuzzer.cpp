// SPDX-License-Identifier: GPL-3.0-or-later
// Anki's HTML turned into text, with ruby and furigana read for a reading: the input's bytes
// are taken as UTF-16 code units. For each input the fuzzer checks that nothing crashes; that
// the text holds no tab or line break and never grows (a tag, entity or annotation only ever
// shrinks); that the plain text is the ruby reading's base; and that text without markup
// comes back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/html_text.h"

namespace {

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

bool HoldsAnyOf(const std::u16string& text, std::u16string_view units) {
  return text.find_first_of(units.data(), 0, units.size()) != std::u16string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string html(size / 2, u'\0');
  std::memcpy(html.data(), data, html.size() * 2);

  const std::u16string text = wordkit::formats::HtmlToText(html);
  Check(text.size() <= html.size());
  Check(!HoldsAnyOf(text, u"\t\r\n"));

  const wordkit::formats::RubyText ruby = wordkit::formats::HtmlToTextWithRuby(html);
  Check(ruby.base == text);
  Check(!HoldsAnyOf(ruby.reading, u"\t\r\n"));

  const wordkit::formats::RubyText furigana = wordkit::formats::FuriganaOf(text);
  Check(furigana.base.size() <= text.size() && furigana.reading.size() <= text.size());
  if (!furigana.annotated) {
    Check(furigana.base == text && furigana.reading == text);
  }
  if (!HoldsAnyOf(html, u"<&\t\r\n")) {
    Check(text == html);
  }
  return 0;
}

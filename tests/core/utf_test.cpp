// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace wordkit {
namespace {

TEST(Utf, ConvertsBothWays) {
  const std::u16string text = u"a é 猫 한 \U0001F600";
  const std::string utf8 = "a \xC3\xA9 \xE7\x8C\xAB \xED\x95\x9C \xF0\x9F\x98\x80";
  EXPECT_EQ(ToUtf8(text), utf8);
  EXPECT_EQ(FromUtf8(utf8), text);
  EXPECT_EQ(ToUtf8(std::u16string{u'x', char16_t{0xD800}}), "x\xEF\xBF\xBD");
}

TEST(Utf, RefusesInvalidUtf8AndSaysWhere) {
  for (const auto& [bytes, offset] : {std::pair<std::string, std::size_t>{"ab\xFF", 2},
                                      {"a\xC3", 1},             // cut short
                                      {"\xC0\xAF", 0},          // overlong
                                      {"ok\xED\xA0\x80", 2},    // a surrogate
                                      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
                                      {"a\xE7\x8C"
                                       "b",
                                       1}}) {  // bad continuation
    Utf8Error error;
    EXPECT_FALSE(FromUtf8(bytes, &error).has_value()) << bytes;
    EXPECT_EQ(error.offset, offset) << bytes;
  }
}

}  // namespace
}  // namespace wordkit

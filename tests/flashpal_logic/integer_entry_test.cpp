// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/integer_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/utf.h"
#include "flashpal/logic/interval_dialog.h"
#include "flashpal/logic/placement_dialog.h"

namespace wordkit {
namespace {

struct ParseCase {
  std::u16string text;
  std::optional<std::int32_t> expected;
};

TEST(ParseInteger, SignedDecimalWithBlanksAroundWithin32Bits) {
  const std::vector<ParseCase> cases = {
      {u"42", 42},
      {u"  42 ", 42},
      {u"\t-7\t", -7},
      {u"+5", 5},
      {u"-0", 0},
      {u"007", 7},
      {u"2147483647", 2147483647},
      {u"-2147483648", -2147483647 - 1},
      {u"2147483648", std::nullopt},
      {u"-2147483649", std::nullopt},
      {u"99999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u"   ", std::nullopt},
      {u"-", std::nullopt},
      {u"- 5", std::nullopt},
      {u"4 2", std::nullopt},
      {u"12abc", std::nullopt},
      {u"abc", std::nullopt},
      {u"1.5", std::nullopt},
      {u"0x10", std::nullopt},
      {u"\uFF11\uFF12", std::nullopt},  // full-width digits
      {u"5\n", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << ToUtf8(c.text) << '"';
  }
}

struct CheckCase {
  std::u16string text;
  std::optional<std::int32_t> value;
  std::u16string message;
};

void ExpectChecks(IntegerEntry (*check)(std::u16string_view), const std::vector<CheckCase>& cases) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    const IntegerEntry entry = check(c.text);
    EXPECT_EQ(entry.value, c.value);
    EXPECT_EQ(ToUtf8(entry.message), ToUtf8(c.message));
  }
}

TEST(DialogChecks, TransparencyTakesZeroTo255) {
  const std::u16string range = u"Please enter an integer between 0 and 255.";
  const std::u16string integer = u"Please enter an integer.";
  ExpectChecks(CheckTransparencyEntry, {
                                           {u"0", 0, u""},
                                           {u"255", 255, u""},
                                           {u" 128 ", 128, u""},
                                           {u"300", std::nullopt, range},
                                           {u"256", std::nullopt, range},
                                           {u"-1", std::nullopt, range},
                                           {u"abc", std::nullopt, integer},
                                           {u"", std::nullopt, integer},
                                           {u"4294967296", std::nullopt, integer},
                                       });
}

TEST(DialogChecks, SecondsTakeOneToSixty) {
  const std::u16string range = u"Please enter an integer between 1 and 60.";
  ExpectChecks(CheckIntervalEntry, {
                                       {u"1", 1, u""},
                                       {u"60", 60, u""},
                                       {u"5", 5, u""},
                                       {u"0", std::nullopt, range},
                                       {u"61", std::nullopt, range},
                                       {u"1x", std::nullopt, u"Please enter an integer."},
                                   });
}

}  // namespace
}  // namespace wordkit

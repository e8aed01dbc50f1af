// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/record_count.h"

#include <charconv>

#include "core/translation.h"
#include "formats/book_filler.h"

namespace wordkit::formats {
namespace {

// Turns the count field of a table row into a 32-bit number, or into a kind of problem and the
// message for it. ParseCount trims spaces and tabs, copies the rest into an ASCII buffer while
// refusing anything but digits and a leading sign, and leaves value and range to std::from_chars.
// CountProblemText then words the problem around the field as it is handed in.
std::u16string_view TrimBlanks(std::u16string_view text) {
  auto blank = [](char16_t u) { return u == u' ' || u == u'\t'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::variant<std::int32_t, CountProblem> ParseCount(std::u16string_view field) {
  std::u16string_view text = TrimBlanks(field);
  if (text.empty()) {
    return std::int32_t{1};
  }
  char ascii[24] = {};
  std::size_t length = 0;
  for (char16_t unit : text) {
    // A sign counts at the first place alone: in "+-5" the minus comes second and makes the field
    // NotWhole.
    bool sign = (unit == u'-' || unit == u'+') && length == 0;
    if (!sign && (unit < u'0' || unit > u'9')) {
      return CountProblem::NotWhole;
    }
    if (length == sizeof ascii) {
      return CountProblem::OutOfRange;  // digits enough for any 32-bit number are fewer
    }
    ascii[length++] = static_cast<char>(unit);
  }
  std::string_view digits(ascii, length);
  // std::from_chars takes a leading minus but no plus. There is a first character to look at,
  // since an empty text returned above. A lone sign leaves no digits to read and ends as NotWhole
  // below.
  if (digits.front() == '+') {
    digits.remove_prefix(1);
  }
  std::int32_t count = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // 2147483648 ends here, while -2147483648 still fits.
  if (error == std::errc::result_out_of_range) {
    return CountProblem::OutOfRange;
  }
  if (error != std::errc{} || end != digits.data() + digits.size()) {
    return CountProblem::NotWhole;
  }
  return count;
}

std::string CountProblemText(CountProblem problem, std::u16string_view field, bool firstLine) {
  if (problem == CountProblem::OutOfRange) {
    return Filled(Tr("the count %1 is beyond the 32-bit range (-2147483648 to 2147483647)"),
                  {Quoted(field)});
  }
  // The header hint belongs to this problem alone, because a column name in letters fails as
  // NotWhole.
  return Filled(firstLine ? Tr("the count %1 is not a whole number (if the first line names the "
                               "columns, add --header)")
                          : Tr("the count %1 is not a whole number"),
                {Quoted(field)});
}

}  // namespace wordkit::formats

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/text_decoding.h"

#include <algorithm>
#include <cstddef>

#include "core/translation.h"
#include "core/utf.h"

namespace wordkit::formats {
namespace {

// Decodes a whole text file in memory, choosing the encoding by its first bytes, and names the
// line of the first problem it reports. DecodeText sends a text with a UTF-16 mark through
// DecodeUtf16 and gives anything else to FromUtf8. Both ways refuse NUL, but at different moments:
// UTF-16 is searched after decoding, since its ASCII characters contain zero bytes, and UTF-8
// before.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The 1-based line of an offset in bytes or UTF-16 units, found by counting the line feeds before
// it. The offset may equal the size but not pass it.
template <typename Text>
std::size_t LineAt(const Text& text, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count(
                 text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

std::variant<std::u16string, InputProblem> DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto first = static_cast<unsigned char>(bytes[2 * i]);
    auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    // The bytes 42 30 give U+3042 in little-endian order and U+4230 in big-endian. They were made
    // unsigned first, as a negative char would spoil the upper bits.
    text[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  // Tested after the loop, which leaves out the odd byte, because the line number is counted in
  // the decoded text.
  if (bytes.size() % 2 != 0) {
    return InputProblem{LineAt(text, text.size()),
                        Tr("the text is UTF-16 but ends in half a character (an odd number of "
                           "bytes)")};
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Steps over the low half of a pair, which would otherwise be taken for a lone surrogate on
      // the next turn.
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      return InputProblem{LineAt(text, i), Tr("invalid UTF-16 (a lone surrogate)")};
    }
  }
  return text;
}

}  // namespace

std::variant<std::u16string, InputProblem> DecodeText(std::string_view bytes) {
  const char* const kNulProblem = Tr("holds a NUL character (UTF-16 text needs a byte-order mark)");
  if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
    auto decoded = DecodeUtf16(bytes.substr(2), bytes.starts_with(kUtf16BeMark));
    if (const auto* text = std::get_if<std::u16string>(&decoded)) {
      if (std::size_t nul = text->find(u'\0'); nul != std::u16string::npos) {
        return InputProblem{LineAt(*text, nul), std::string(kNulProblem)};
      }
    }
    return decoded;
  }
  if (bytes.starts_with(kUtf8Mark)) {
    // Takes off one mark; a second one stays in the text. The mark holds no line feed, so line
    // numbers are not affected.
    bytes.remove_prefix(kUtf8Mark.size());
  }
  // Checked before the UTF-8 rules: UTF-16 without its mark is full of NUL bytes.
  if (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    return InputProblem{LineAt(bytes, nul), std::string(kNulProblem)};
  }
  Utf8Error error;
  std::optional<std::u16string> text = FromUtf8(bytes, &error);
  if (!text) {
    return InputProblem{LineAt(bytes, error.offset), Tr("invalid UTF-8")};
  }
  // The move is needed to avoid a copy, since *text is not a local variable that return would move
  // by itself.
  return std::move(*text);
}

}  // namespace wordkit::formats

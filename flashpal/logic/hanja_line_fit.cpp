// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/hanja_line_fit.h"

namespace wordkit {
namespace {

// The pieces a line may break between: the word's reading with its dash, then one piece per
// kanji, each with the separator before it.
std::vector<std::u16string_view> PiecesOf(std::u16string_view text) {
  std::vector<std::u16string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::u16string_view rest = text.substr(at);
    const std::size_t separator = rest.starts_with(u" · ") ? 3 : rest.starts_with(u" — ") ? 3 : 0;
    if (separator == 0) {
      continue;
    }
    if (rest.starts_with(u" — ")) {
      pieces.push_back(text.substr(start, at + separator - start));  // "선생 — "
      start = at + separator;
    } else {
      pieces.push_back(text.substr(start, at - start));
      start = at;  // the next piece starts with " · "
    }
    at += separator - 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::u16string Trimmed(std::u16string line) {
  if (line.starts_with(u" · ")) {
    line.erase(0, 3);
  }
  while (!line.empty() && line.back() == u' ') {
    line.pop_back();
  }
  return line;
}

std::vector<std::u16string> Wrapped(const std::vector<std::u16string_view>& pieces, int width,
                                    int pointSize, const TextMeasure& measure) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (std::u16string_view piece : pieces) {
    std::u16string longer = line + std::u16string(piece);
    if (!line.empty() && measure.width(pointSize, Trimmed(longer)) > width) {
      lines.push_back(Trimmed(line));
      longer = std::u16string(piece);
    }
    line = std::move(longer);
  }
  if (!line.empty()) {
    lines.push_back(Trimmed(line));
  }
  return lines;
}

}  // namespace

FittedHanjaLine FitHanjaLine(std::u16string_view text, int width, int height, int largest,
                             int smallest, const TextMeasure& measure) {
  if (text.empty()) {
    return {largest, {}};
  }
  const std::vector<std::u16string_view> pieces = PiecesOf(text);
  for (int size = largest; size >= smallest; --size) {
    std::vector<std::u16string> lines = Wrapped(pieces, width, size, measure);
    bool fits = static_cast<int>(lines.size()) * measure.lineHeight(size) <= height;
    for (const std::u16string& line : lines) {
      fits = fits && measure.width(size, line) <= width;
    }
    if (fits) {
      return {size, std::move(lines), true};
    }
  }
  return {smallest, Wrapped(pieces, width, smallest, measure), false};
}

}  // namespace wordkit

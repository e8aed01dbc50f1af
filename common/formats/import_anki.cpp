// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_anki.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/translation.h"
#include "core/utf.h"
#include "formats/html_text.h"
#include "formats/record_count.h"
#include "formats/text_table.h"

namespace wordkit::formats {
namespace {

char16_t Lower(char16_t u) {
  return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u - u'A' + u'a') : u;
}

std::u16string Lowered(std::u16string_view text) {
  std::u16string lowered(text);
  for (char16_t& u : lowered) {
    u = Lower(u);
  }
  return lowered;
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<char16_t> SeparatorCalled(std::u16string_view value) {
  const std::u16string name = Lowered(Trimmed(value));
  struct Named {
    std::u16string_view name;
    char16_t separator;
  };
  constexpr std::array<Named, 6> kNames = {{{u"tab", u'\t'},
                                            {u"comma", u','},
                                            {u"semicolon", u';'},
                                            {u"space", u' '},
                                            {u"pipe", u'|'},
                                            {u"colon", u':'}}};
  for (const Named& n : kNames) {
    if (name == n.name) {
      return n.separator;
    }
  }
  if (value.size() == 1) {
    return value[0];
  }
  return std::nullopt;
}

struct AnkiHeaders {
  std::optional<char16_t> separator;
  bool html = false;
  std::vector<std::size_t> leftOut;  // 0-based columns of tags, GUID, note type, deck
  std::optional<std::size_t> tags;
  std::size_t lines = 0;  // how many header lines there are
};

std::optional<InputProblem> ReadHeaders(std::u16string_view& text, AnkiHeaders& headers) {
  while (text.starts_with(u'#')) {
    std::size_t end = text.find(u'\n');
    std::u16string_view line = text.substr(0, end);
    const std::size_t colon = line.find(u':');
    ++headers.lines;
    text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
    if (colon == std::u16string_view::npos) {
      continue;  // a comment
    }
    const std::u16string key = Lowered(Trimmed(line.substr(1, colon - 1)));
    const std::u16string_view value = line.substr(colon + 1);
    auto bad = [&](const char* what) {
      // TRANSLATORS: %1 is the header line as it stands, %2 what is wrong with it.
      return InputProblem{headers.lines, Filled(Tr("the file header %1 %2"), {Quoted(line), what})};
    };
    if (key == u"separator") {
      headers.separator = SeparatorCalled(value);
      if (!headers.separator) {
        return bad(Tr("names no separator"));
      }
    } else if (key == u"html") {
      headers.html = Lowered(Trimmed(value)) == u"true";
    } else if (key == u"tags column" || key == u"guid column" || key == u"notetype column" ||
               key == u"deck column") {
      auto column = ParseCount(Trimmed(value));
      if (!std::holds_alternative<std::int32_t>(column) || std::get<std::int32_t>(column) < 1) {
        return bad(Tr("names no column"));
      }
      const auto index = static_cast<std::size_t>(std::get<std::int32_t>(column) - 1);
      headers.leftOut.push_back(index);
      if (key == u"tags column") {
        headers.tags = index;
      }
    }
  }
  return std::nullopt;
}

bool Contains(const std::vector<std::size_t>& columns, std::size_t column) {
  for (std::size_t c : columns) {
    if (c == column) {
      return true;
    }
  }
  return false;
}

// The count in a tag count:N among the blank-separated tags, 1 without one.
std::variant<std::int32_t, InputProblem> CountOfTags(std::u16string_view tags, std::size_t line) {
  constexpr std::u16string_view kPrefix = u"count:";
  for (std::size_t start = 0; start < tags.size();) {
    std::size_t end = tags.find(u' ', start);
    end = end == std::u16string_view::npos ? tags.size() : end;
    std::u16string_view tag = tags.substr(start, end - start);
    if (tag.starts_with(kPrefix)) {
      auto count = ParseCount(tag.substr(kPrefix.size()));
      if (const auto* why = std::get_if<CountProblem>(&count)) {
        return InputProblem{line, CountProblemText(*why, tag.substr(kPrefix.size()), false)};
      }
      return std::get<std::int32_t>(count);
    }
    start = end + 1;
  }
  return std::int32_t{1};
}

}  // namespace

bool IsKanaOnly(std::u16string_view text) {
  bool kana = false;
  for (char16_t u : text) {
    if ((u >= 0x3041 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) ||
        (u >= 0xFF66 && u <= 0xFF9F) || u == 0x301C) {
      kana = true;
    } else if (u != u' ') {
      return false;
    }
  }
  return kana;
}

std::optional<InputProblem> ReadAnkiRows(std::u16string_view text,
                                         std::optional<char16_t> separator, RowReceiver& receiver) {
  AnkiHeaders headers;
  if (auto problem = ReadHeaders(text, headers)) {
    return problem;
  }
  const char16_t split = separator.value_or(headers.separator.value_or(DetectSeparator(text)));
  TableReader reader(text, split);
  TableRow row;
  std::vector<std::u16string_view> content;
  std::array<std::u16string, 3> plain;
  bool extraNoted = false;
  while (reader.Next(row)) {
    row.line += headers.lines;
    if (text[reader.RowStart()] == u'#') {
      continue;  // a comment
    }
    content.clear();
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      if (!Contains(headers.leftOut, i)) {
        content.push_back(row.fields[i]);
      }
    }
    ImportedRow imported{row.line, {}, {}, {}, 1};
    if (headers.tags && *headers.tags < row.fields.size()) {
      auto count = CountOfTags(row.fields[*headers.tags], row.line);
      if (auto* problem = std::get_if<InputProblem>(&count)) {
        return std::move(*problem);
      }
      imported.count = std::get<std::int32_t>(count);
    }
    if (content.size() < 2) {
      return InputProblem{
          row.line, Filled(TrPlural("the note has %1 field; expected at least word and meaning",
                                    "the note has %1 fields; expected at least word and meaning",
                                    content.size()),
                           {std::to_string(content.size())})};
    }
    if (content.size() > 3 && !extraNoted) {
      receiver.Note(
          {row.line, Tr("the note's fields after the third are left out (here and on every later "
                        "note)")});
      extraNoted = true;
    }
    auto text_of = [&](std::u16string_view field, std::u16string& into) -> std::u16string_view {
      if (!headers.html) {
        return field;
      }
      into = HtmlToText(field);
      return into;
    };
    imported.word = text_of(content[0], plain[0]);
    if (content.size() >= 3) {
      imported.reading = text_of(content[1], plain[1]);
      imported.meaning = text_of(content[2], plain[2]);
    } else {
      std::u16string_view back = content[1];
      constexpr auto kNone = std::u16string_view::npos;
      auto [breakStart, breakEnd] = headers.html ? FindLineBreakTag(back) : std::pair{kNone, kNone};
      if (breakStart != std::u16string_view::npos &&
          IsKanaOnly(text_of(back.substr(0, breakStart), plain[1]))) {
        imported.reading = plain[1];
        imported.meaning = text_of(back.substr(breakEnd), plain[2]);
      } else {
        imported.meaning = text_of(back, plain[2]);
      }
    }
    if (auto problem = receiver.Row(imported)) {
      return problem;
    }
  }
  return reader.Problem();
}

}  // namespace wordkit::formats

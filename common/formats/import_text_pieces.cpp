// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_text_pieces.h"

#include <algorithm>
#include <string>

#include "core/translation.h"
#include "core/utf.h"
#include "formats/text_table.h"

namespace wordkit::formats {
namespace {

// Judges from the head of a table file whether its rows can be read piece by piece, and then reads
// them so. PiecewiseReading comes first, because it fills in the separator that
// ReadTableRowsInPieces dereferences without a check. Bytes gather in one buffer up to a line
// feed, are decoded into a second one, and leave that as whole rows for the receiver. The two
// buffers keep separate line numbers, since an open quoted field can hold back text whose bytes
// are already decoded.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::size_t LineFeeds(std::string_view bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// The UTF-16 text of one piece of UTF-8, appended to `text`, or what is wrong with it on
// which line (`firstLine` is the piece's).
std::optional<InputProblem> AppendDecoded(std::string_view piece, std::size_t firstLine,
                                          std::u16string& text) {
  if (std::size_t nul = piece.find('\0'); nul != std::string_view::npos) {
    return InputProblem{firstLine + LineFeeds(piece.substr(0, nul)),
                        Tr("holds a NUL character (UTF-16 text needs a byte-order mark)")};
  }
  Utf8Error error;
  std::optional<std::u16string> decoded = FromUtf8(piece, &error);
  if (!decoded) {
    return InputProblem{firstLine + LineFeeds(piece.substr(0, error.offset)), Tr("invalid UTF-8")};
  }
  text += *decoded;
  return std::nullopt;
}

}  // namespace

std::optional<PieceSettings> PiecewiseReading(std::string_view head, bool wholeFile,
                                              const ImportSettings& settings) {
  if (settings.format && *settings.format != InputFormat::Text &&
      *settings.format != InputFormat::TwoColumns) {
    return std::nullopt;
  }
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") || LooksLikeXml(head)) {
    return std::nullopt;
  }
  if (head.starts_with(kUtf8Mark)) {
    head.remove_prefix(kUtf8Mark.size());
  }
  if (!wholeFile) {
    std::size_t lastLine = head.rfind('\n');
    if (lastLine == std::string_view::npos) {
      return std::nullopt;
    }
    // A line feed byte is never part of a longer UTF-8 sequence, so a cut after it leaves no half
    // character that would fail to decode.
    head = head.substr(0, lastLine + 1);
  }
  std::u16string text;
  if (AppendDecoded(head, 1, text)) {
    return std::nullopt;
  }
  std::u16string_view view = text;
  if (view.starts_with(u'\uFEFF')) {
    view.remove_prefix(1);
  }
  if (EndsLinesInCrAlone(view)) {
    return std::nullopt;
  }
  PieceSettings how{settings, InputFormat::Text};
  // Must be set before the next line, which dereferences it. A separator from the settings wins
  // over the detected one.
  how.table.separator = settings.separator.value_or(DetectSeparator(view));
  how.format = settings.format.value_or(DetectFormat(view, *how.table.separator));
  // An unset format passed the first test unseen, so the detected one is tested here.
  if (how.format != InputFormat::Text && how.format != InputFormat::TwoColumns) {
    return std::nullopt;
  }
  return how;
}

std::optional<InputProblem> ReadTableRowsInPieces(ByteSource& source, const PieceSettings& how,
                                                  RowReceiver& receiver) {
  std::string pending;          // bytes read and not yet decoded: a line not yet whole
  std::u16string text;          // decoded text whose rows are not yet read
  std::size_t pendingLine = 1;  // the line that `pending` starts on
  std::size_t textLine = 1;     // and `text`
  std::size_t offset = 0;
  bool first = true;
  bool headerDue = how.table.skipHeader;
  TableRow row;
  for (bool end = false; !end;) {
    const std::size_t before = pending.size();
    pending.resize(before + how.pieceBytes);
    std::string failure;
    auto got = source.ReadAt(offset, pending.data() + before, how.pieceBytes, failure);
    if (!got) {
      return InputProblem{pendingLine, failure};
    }
    pending.resize(before + *got);
    offset += *got;
    // A read of zero bytes marks the end. That last pass still handles what is pending, such as a
    // final line without a line feed.
    end = *got == 0;
    std::size_t cut = pending.size();
    if (!end) {
      std::size_t lastLine = pending.rfind('\n');
      if (lastLine == std::string::npos) {
        continue;  // a line longer than a piece: read on
      }
      cut = lastLine + 1;
    }
    std::string_view piece(pending.data(), cut);
    if (first && piece.starts_with(kUtf8Mark)) {
      piece.remove_prefix(kUtf8Mark.size());
    }
    if (auto problem = AppendDecoded(piece, pendingLine, text)) {
      return problem;
    }
    // Counted before the erase, because piece is a view into pending. The erase goes by cut, which
    // still includes a byte-order mark taken off piece.
    pendingLine += LineFeeds(piece);
    pending.erase(0, cut);
    if (first && text.starts_with(u'\uFEFF')) {
      receiver.Note({1, Tr("a second byte-order mark at the start is left out")});
      text.erase(0, 1);
    }
    first = false;

    // Before the end, text stops right after a line feed, so what can cut a row short here is a
    // quoted field still open.
    TableReader reader(text, *how.table.separator, end);
    while (reader.Next(row)) {
      row.line += textLine - 1;
      if (headerDue) {
        headerDue = false;
        continue;
      }
      if (auto problem = TableRowToReceiver(row, how.format, how.table, receiver)) {
        return problem;
      }
    }
    if (auto problem = reader.Problem()) {
      problem->line += textLine - 1;
      return problem;
    }
    // After a cut row the reader stands at that row's start again, so the row stays in text with
    // its line number and is read anew once the next piece is added.
    textLine += reader.Line() - 1;
    text.erase(0, reader.Unread());
  }
  return std::nullopt;
}

}  // namespace wordkit::formats

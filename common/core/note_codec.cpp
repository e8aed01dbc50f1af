// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/note_codec.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace wordkit {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kSeparator = u';';

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\v' ||
         unit == u'\f';
}

// Leading blanks, an optional sign, then digits up to the first other unit; no digits read as
// 0, and a value beyond 32 bits reads as the nearest 32-bit value.
std::int32_t ParseCount(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = std::min<std::int64_t>(value * 10 + (text[i] - u'0'), kLimit);
  }
  if (negative) {
    return static_cast<std::int32_t>(-value);
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

// Where a line ends (the CR of the first CR LF pair at or after its start, or the end of the
// text) and where its first three ';' are, found in one pass that also notes the control
// characters the line should not hold and counts the lines that end in LF alone.
struct LineScan {
  std::size_t end = 0;
  bool endsInPair = false;
  std::size_t separators[3] = {};
  std::size_t separatorCount = 0;
};

void Note(NoteFileLines& firstLine, NoteFileFlaw flaw, std::size_t line) {
  std::size_t& first = firstLine[static_cast<std::size_t>(flaw)];
  if (first == 0) {
    first = line;
  }
}

bool IsSurrogate(char16_t unit) {
  return (unit & 0xF800) == 0xD800;
}

// The line of the first half of a UTF-16 pair that stands alone, or 0. Surrogates are rare
// in word books, so a quick pass that only looks for any comes first.
std::size_t FirstLoneSurrogateLine(std::u16string_view text) {
  unsigned any = 0;
  for (char16_t unit : text) {  // no early exit, so the compiler can take many units at once
    any |= static_cast<unsigned>((unit & 0xF800) == 0xD800);
  }
  if (any == 0) {
    return 0;
  }
  std::size_t line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\n') {
      ++line;
    } else if (IsSurrogate(unit)) {
      if (unit <= 0xDBFF && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
        ++i;  // a whole pair
      } else {
        return line;
      }
    }
  }
  return 0;
}

LineScan ScanLine(std::u16string_view text, std::size_t start, std::size_t& line,
                  NoteFileLines& firstLine) {
  LineScan scan;
  scan.end = text.size();
  const char16_t* units = text.data();
  const std::size_t size = text.size();
  for (std::size_t i = start; i < size; ++i) {
    const char16_t unit = units[i];
    // Without a branch on blanks and digits, which lie below ';' too and come at random.
    constexpr std::uint64_t kMarks = 1ull << kSeparator | 1ull << u'\r' | 1ull << u'\n' | 1ull;
    if ((unit < 64) & static_cast<bool>(kMarks >> (unit & 63) & 1)) [[unlikely]] {
      if (unit == kSeparator) {
        if (scan.separatorCount < 3) {
          scan.separators[scan.separatorCount++] = i;
        }
      } else if (unit == u'\r' && i + 1 < size && units[i + 1] == u'\n') {
        scan.end = i;
        scan.endsInPair = true;
        break;
      } else if (unit == u'\n') {
        if (i + 1 < size) {  // the last record of a saved file ends in LF alone
          Note(firstLine, NoteFileFlaw::LineFeedWithoutReturn, line);
        }
        ++line;
      } else if (unit == 0) {
        Note(firstLine, NoteFileFlaw::NulCharacter, line);
      }
    }
  }
  return scan;
}

// Each of the three text fields is the text before the next ';', which goes with it; when no
// ';' is left the field is empty and one unit of the line goes instead. The rest is the count.
NoteRecord ReadRecord(std::u16string_view text, std::size_t start, const LineScan& scan) {
  NoteRecord record;
  std::u16string_view* fields[3] = {&record.word, &record.yomigana, &record.meaning};
  std::size_t at = start;
  for (std::size_t k = 0; k < 3; ++k) {
    if (k < scan.separatorCount) {
      *fields[k] = text.substr(at, scan.separators[k] - at);
      at = scan.separators[k] + 1;
    } else {
      at = std::min(at + 1, scan.end);
    }
  }
  record.repeatCount = ParseCount(text.substr(at, scan.end - at));
  return record;
}

void AppendUnits(char*& out, std::u16string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, text.data(), text.size() * 2);
    out += text.size() * 2;
  } else {
    for (char16_t unit : text) {
      *out++ = static_cast<char>(unit & 0xFF);
      *out++ = static_cast<char>(unit >> 8);
    }
  }
}

// The units of little-endian UTF-16 bytes; an odd last byte is left out.
std::u16string LittleEndianUnits(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return units;
}

}  // namespace

namespace {

// A block's records as the little-endian bytes of a note file.
std::string_view BytesOf(std::u16string_view units, std::vector<std::string>& swapped) {
  if constexpr (std::endian::native == std::endian::little) {
    return {reinterpret_cast<const char*>(units.data()), units.size() * 2};
  } else {
    std::string& bytes = swapped.emplace_back(units.size() * 2, '\0');
    char* out = bytes.data();
    AppendUnits(out, units);
    return bytes;
  }
}

}  // namespace

NoteFileParts::NoteFileParts(const WordBook& book) {
  if constexpr (std::endian::native != std::endian::little) {
    swapped_.reserve(book.BlockCount());
  }
  parts_.reserve(book.BlockCount() + 2);
  parts_.emplace_back("\xFF\xFE", 2);  // byte-order mark
  for (std::size_t block = 0; block < book.BlockCount(); ++block) {
    parts_.push_back(BytesOf(book.BlockRecords(block), swapped_));
  }
  if (!book.Empty()) {
    parts_.back().remove_suffix(4);  // the last record ends with LF alone
    parts_.emplace_back("\n\0", 2);
  }
}

std::string EncodeNoteFile(const WordBook& book) {
  const NoteFileParts parts(book);
  std::size_t size = 0;
  for (std::string_view part : parts.Parts()) {
    size += part.size();
  }
  std::string file;
  file.reserve(size);
  for (std::string_view part : parts.Parts()) {
    file.append(part);
  }
  return file;
}

NoteRecordReader::NoteRecordReader(std::string_view bytes) : copy_(LittleEndianUnits(bytes)) {
  text_ = copy_;
  Start(bytes.size());
}

NoteRecordReader::NoteRecordReader(const NoteFileBytes& bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    text_ = bytes.Units();  // a second copy of a big file costs more than decoding it
  } else {
    copy_ = LittleEndianUnits(bytes.Bytes());
    text_ = copy_;
  }
  Start(bytes.size());
}

void NoteRecordReader::Start(std::size_t byteCount) {
  // Only a real byte-order mark is skipped: a file without one keeps its first character.
  cursor_ = !text_.empty() && text_[0] == kByteOrderMark ? 1 : 0;
  if (!text_.empty() && cursor_ == 0) {
    Note(firstLine_, NoteFileFlaw::NoByteOrderMark, 1);
  }
  if (byteCount % 2 != 0) {
    odd_ = true;
  }
  if (std::size_t line = FirstLoneSurrogateLine(text_); line != 0) {
    Note(firstLine_, NoteFileFlaw::LoneSurrogate, line);
  }
}

NoteFileFindings NoteRecordReader::Findings() const {
  NoteFileLines firstLine = firstLine_;
  if (odd_ && finished_) {
    Note(firstLine, NoteFileFlaw::OddLength, line_);
  }
  NoteFileFindings findings;
  for (std::size_t flaw = 0; flaw < firstLine.size(); ++flaw) {
    if (firstLine[flaw] != 0) {
      findings.found.push_back({static_cast<NoteFileFlaw>(flaw), firstLine[flaw]});
    }
  }
  return findings;
}

const NoteFileFinding* NoteFileFindings::Of(NoteFileFlaw flaw) const {
  for (const NoteFileFinding& finding : found) {
    if (finding.flaw == flaw) {
      return &finding;
    }
  }
  return nullptr;
}

bool NoteRecordReader::Next(NoteRecord& record) {
  if (finished_) {
    return false;
  }
  std::u16string_view text = text_;
  const std::size_t recordLine = line_;
  LineScan scan = ScanLine(text, cursor_, line_, firstLine_);
  if (scan.endsInPair) {
    record = ReadRecord(text, cursor_, scan);
    cursor_ = scan.end + 2;  // the LF of the pair is not part of the next line
    ++line_;
  } else {
    finished_ = true;
    if (cursor_ == text.size()) {
      return false;  // an empty last segment holds no record
    }
    record = ReadRecord(text, cursor_, scan);
  }
  if (scan.separatorCount == 0) {
    Note(firstLine_, NoteFileFlaw::LineWithoutSeparator, recordLine);
  }
  return true;
}

namespace {

// `source` and `owner`, when given, are the units the reader reads in place and what keeps them.
NoteFileFindings DecodeRecords(NoteRecordReader& reader, WordBook& book,
                               std::u16string_view source = {},
                               const std::shared_ptr<const void>& owner = nullptr) {
  book.Clear();
  NoteRecord record;
  // A saved file comes in ascending order of its words: while it does, its records are
  // appended a block at a time. The records from the first one out of order on are gathered
  // and merged at the end. The records point into the reader, which outlives them here.
  constexpr std::size_t kRun = 256;
  std::vector<WordEntryView> run;
  run.reserve(kRun);
  std::u16string_view previous;
  bool inOrder = true;
  std::vector<WordEntryView> rest;
  while (reader.Next(record)) {
    if (inOrder && ((book.Empty() && run.empty()) || previous < record.word)) {
      run.push_back(record);
      previous = record.word;
      if (run.size() == kRun) {
        book.AppendInOrder(run, source, owner);
        run.clear();
      }
    } else {
      inOrder = false;
      rest.push_back(record);
    }
  }
  book.AppendInOrder(run, source, owner);
  if (!rest.empty()) {
    // Earlier records first, so that the first of equal words still wins.
    std::vector<WordEntryView> entries(book.begin(), book.end());
    entries.insert(entries.end(), rest.begin(), rest.end());
    book.AssignInOrder(std::move(entries));
  }
  return reader.Findings();
}

}  // namespace

std::string_view NoteFileHead(std::string_view bytes, std::size_t lines) {
  std::size_t end = 0;
  for (; lines > 0 && end + 1 < bytes.size(); end += 2) {
    if (bytes[end] == '\n' && bytes[end + 1] == '\0') {
      --lines;
    }
  }
  return lines == 0 ? bytes.substr(0, end) : bytes;
}

NoteFileFindings DecodeNoteFile(std::string_view bytes, WordBook& book) {
  NoteRecordReader reader(bytes);
  return DecodeRecords(reader, book);
}

NoteFileFindings DecodeNoteFile(const NoteFileBytes& bytes, WordBook& book) {
  NoteRecordReader reader(bytes);
  return DecodeRecords(reader, book);
}

NoteFileFindings DecodeNoteFile(std::shared_ptr<const NoteFileBytes> bytes, WordBook& book) {
  NoteRecordReader reader(*bytes);
  if constexpr (std::endian::native != std::endian::little) {
    return DecodeRecords(reader, book);  // the reader holds units of its own
  }
  return DecodeRecords(reader, book, bytes->Units(), bytes);
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/table_export_in_pieces.h"

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

#include "core/note_codec.h"
#include "core/translation.h"
#include "formats/export_text.h"
#include "formats/note_file_pieces.h"
#include "formats/table_writer.h"

namespace wordkit::formats {
namespace {

// Pieces turned into text at once, at most. At 1,000,000 words the export took 160 ms with four
// and 110 ms with eight, each piece in hand holding a few MB.
constexpr unsigned kMostThreads = 8;
constexpr const char* kChanged = TrNoop("changed while it was read");

struct PieceText {
  std::string text;
  std::u16string first, last;  // the piece's first and last words
  bool plain = true;           // in order, and read without a flaw
  bool empty = true;
};

PieceText TextOf(const NoteFileBytes& piece, char separator, bool safeFormulas) {
  PieceText out;
  StringDestination text;
  ByteSink sink(text);
  TableWriter writer(sink, separator, safeFormulas);
  NoteRecordReader reader(piece);
  std::u16string_view previous;
  for (NoteRecord r; reader.Next(r);) {
    if (out.empty) {
      out.first.assign(r.word);
      out.empty = false;
    } else if (!(previous < r.word)) {
      out.plain = false;
    }
    previous = r.word;
    writer.Row(r.word, r.yomigana, r.meaning, r.repeatCount);
  }
  out.last.assign(previous);
  out.plain = out.plain && reader.Findings().Clean();
  sink.Flush();
  out.text = text.Text();
  return out;
}

}  // namespace

bool ExportTextInPieces(ByteSource& source, ByteSink& sink, char separator, bool withHeader,
                        std::string& failure, std::size_t pieceBytes, bool safeFormulas) {
  if (withHeader) {
    std::string header(kExportHeader);
    std::replace(header.begin(), header.end(), '\t', separator);
    sink.Put(header);
  }
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  std::deque<std::future<PieceText>> working;
  std::u16string last;
  bool any = false;
  bool ok = true;
  // The oldest piece's text, handed on in turn; its words must follow the earlier ones'.
  auto handOn = [&] {
    PieceText piece = working.front().get();
    working.pop_front();
    if (!ok) {
      return;
    }
    if (!piece.plain || (any && !piece.empty && !(last < piece.first))) {
      failure = Tr(kChanged);
      ok = false;
      return;
    }
    if (!piece.empty) {
      any = true;
      last = std::move(piece.last);
    }
    sink.Put(piece.text);
  };
  NoteFilePieces pieces(source, pieceBytes);
  bool end = false;
  while (const NoteFileBytes* piece = pieces.Next(end)) {
    working.push_back(
        std::async(std::launch::async, TextOf, NoteFileBytes(*piece), separator, safeFormulas));
    if (working.size() >= threads) {
      handOn();
    }
    if (end) {
      break;
    }
  }
  while (!working.empty()) {
    handOn();
  }
  if (ok && !end) {
    failure = pieces.Failure().empty() ? std::string(Tr(kChanged)) : pieces.Failure();
    ok = false;
  }
  return ok;
}

}  // namespace wordkit::formats

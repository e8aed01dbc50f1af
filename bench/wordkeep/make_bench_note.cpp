// SPDX-License-Identifier: GPL-3.0-or-later
// make_bench_note FILE [WORDS]: writes the realistic benchmark book (100,000 words unless
// told otherwise) to FILE as a note file.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "bench/common/realistic_book.h"
#include "core/note_codec.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_bench_note FILE [WORDS]\n";
    return 2;
  }
  const std::size_t words = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100000;
  const std::string bytes = wordkit::EncodeNoteFile(wordkit::bench::MakeRealisticBook(words));
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}

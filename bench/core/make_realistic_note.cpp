// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the note file of the realistic benchmark book, for whole-program measurements.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/common/realistic_book.h"
#include "core/note_codec.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_realistic_note OUT.note [WORDS]\n");
    return 2;
  }
  std::size_t words = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 100'000;
  std::string bytes = wordkit::EncodeNoteFile(wordkit::bench::MakeRealisticBook(words));
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_realistic_note: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

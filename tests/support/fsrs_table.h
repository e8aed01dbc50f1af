// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wordkit::test_support {

// One row of tests/data/review/fsrs_sequences.tsv: a grade and what it leaves.
struct FsrsStep {
  std::string word;
  int repeatCount = 1;
  std::string at;
  std::string grade;  // again or good
  std::string state;
  std::string stability;   // 4 decimals
  std::string difficulty;  // 4 decimals
  int interval = 0;
  std::string dueFrom, dueTo;
  std::string recallBefore;  // 4 decimals, "-" for a new word
  unsigned lapses = 0;
};

inline std::vector<FsrsStep> ReadFsrsTable(const std::string& path) {
  std::vector<FsrsStep> steps;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::vector<std::string> fields;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) {
      fields.push_back(cell);
    }
    if (fields.size() != 12) {
      continue;
    }
    steps.push_back({fields[0], std::stoi(fields[1]), fields[2], fields[3], fields[4], fields[5],
                     fields[6], std::stoi(fields[7]), fields[8], fields[9], fields[10],
                     static_cast<unsigned>(std::stoul(fields[11]))});
  }
  return steps;
}

}  // namespace wordkit::test_support

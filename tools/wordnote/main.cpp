// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string_view>
#include <vector>

#include "wordnote/locale_messages.h"
#include "wordnote/run.h"

int main(int argc, char** argv) {
  wordkit::wordnote::UseTheLocalesLanguage();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return wordkit::wordnote::RunWordnote(args, {stdin, stdout, stderr});
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/command_line.h"

#include "wordkit_version.h"

namespace wordkit {
namespace {

constexpr const char* kUsage = "사용법: wordkeep [--help | --version] [[--] 파일.note]\n";

EditorCommandLine Ended(EditorCommandLine::Kind kind, std::string text) {
  EditorCommandLine line;
  line.kind = kind;
  line.text = std::move(text);
  return line;
}

EditorCommandLine UsageError(const std::string& message) {
  return Ended(EditorCommandLine::Kind::kUsageError, "wordkeep: " + message + "\n" + kUsage);
}

std::string HelpText() {
  return std::string(kUsage) +
         "\n"
         "Wordkeep은 일본어 단어를 요미가나, 뜻, 반복 횟수와 함께 단어장(*.note)에 적어 두는\n"
         "편집기입니다. 한글로 적은 읽기는 히라가나로 바뀝니다.\n"
         "\n"
         "파일.note를 주면 그 단어장을 열고, 주지 않으면 열 단어장을 묻습니다.\n"
         "\n"
         "옵션:\n"
         "  -h, --help     이 도움말을 보여 줍니다.\n"
         "  --version      판 번호를 보여 줍니다.\n"
         "  --             그 뒤의 인수는 옵션이 아니라 파일 이름입니다 ('-'로 시작하는\n"
         "                 파일을 열 때).\n";
}

}  // namespace

EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments) {
  EditorCommandLine run;
  bool haveFile = false;
  bool optionsEnded = false;
  for (const std::string& arg : arguments) {
    const bool option = !optionsEnded && arg.size() > 1 && arg.front() == '-';
    if (option && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (option && (arg == "-h" || arg == "--help")) {
      return Ended(EditorCommandLine::Kind::kHelp, HelpText());
    }
    if (option && arg == "--version") {
      return Ended(EditorCommandLine::Kind::kVersion, "wordkeep " WORDKIT_VERSION "\n");
    }
    if (option) {
      return UsageError("알 수 없는 옵션입니다: " + arg);
    }
    if (haveFile) {
      return UsageError("단어장은 하나만 열 수 있습니다: " + arg);
    }
    haveFile = true;
    run.file = arg;
  }
  return run;
}

}  // namespace wordkit

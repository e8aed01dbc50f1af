// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/companion_folder.h"

#include <filesystem>
#include <optional>

#include "core/companion_place.h"
#include "wordkit_version.h"

namespace wordkit {
namespace {

constexpr std::string_view kUsage =
    "사용법: flashpal [--folder 폴더 | --user-folder] [--help | --version]\n";

std::string Joined(std::string_view folder, std::string_view name) {
  std::filesystem::path path = (std::filesystem::path(folder) / name).lexically_normal();
  if (path.has_parent_path() && !path.has_filename()) {
    path = path.parent_path();  // no trailing separator
  }
  return path.string();
}

// $XDG_DATA_HOME/Wordkit/Flashpal; a relative $XDG_DATA_HOME is ignored, as the base directory
// rules say. Empty when there is no home to put it in.
std::string UserFolder(const CompanionFolderFacts& facts) {
  return CompanionUserFolder(facts.xdgDataHome, facts.home);
}

std::string HelpText(const std::string& userFolder) {
  std::string text =
      "사용법: flashpal [--folder 폴더 | --user-folder] [--help | --version]\n"
      "\n"
      "Flashpal은 바탕화면 아래쪽에 서서 단어장의 단어를 하나씩 말풍선에 보여 주는\n"
      "일본어 단어 학습 도우미입니다. 캐릭터 그림 backpic.png, 말풍선 그림 talk.png와\n"
      "단어장 notebook.note를 일하는 폴더에서 읽습니다.\n"
      "\n"
      "일하는 폴더:\n"
      "  - 지금 폴더에 backpic.png, talk.png, notebook.note 가운데 하나라도 있으면\n"
      "    지금 폴더입니다.\n"
      "  - 그렇지 않으면 사용자 폴더입니다: $XDG_DATA_HOME/Wordkit/Flashpal\n"
      "    ($XDG_DATA_HOME이 없으면 ~/.local/share/Wordkit/Flashpal).\n"
      "    처음 시작할 때 이 폴더를 만들고 프로그램과 함께 설치된 그림과 예제 단어장을\n"
      "    넣습니다. 이후에는 빠진 파일만 다시 채우고 있는 파일은 덮어쓰지 않으므로,\n"
      "    이 폴더에 직접 넣은 backpic.png, talk.png, notebook.note가 쓰입니다.\n"
      "    단어장 편집기(Wordkeep)에서 이 폴더의 notebook.note에 저장하면 다음 시작부터\n"
      "    그 단어들이 나옵니다.\n";
  text += userFolder.empty() ? "    (HOME이 없어 사용자 폴더를 정할 수 없습니다.)\n"
                             : "    이 사용자의 폴더: " + userFolder + "\n";
  text +=
      "\n"
      "옵션:\n"
      "  --folder 폴더   그 폴더에서 일합니다. 폴더의 파일을 그대로 쓰고 아무것도 넣지\n"
      "                  않습니다.\n"
      "  --user-folder   지금 폴더와 상관없이 사용자 폴더에서 일합니다. 바탕화면 메뉴가\n"
      "                  이렇게 시작합니다.\n"
      "  -h, --help      이 도움말을 보여 줍니다.\n"
      "  --version       판 번호를 보여 줍니다.\n"
      "\n"
      "설정은 ~/.config/Wordkit/Flashpal.conf ($XDG_CONFIG_HOME이 있으면 그 아래)에\n"
      "있습니다.\n";
  return text;
}

CompanionFolderChoice UsageError(const std::string& message) {
  CompanionFolderChoice choice;
  choice.kind = CompanionFolderChoice::Kind::kUsageError;
  choice.text = "flashpal: " + message + "\n" + std::string(kUsage);
  return choice;
}

CompanionFolderChoice RunIn(std::string folder) {
  CompanionFolderChoice choice;
  choice.kind = CompanionFolderChoice::Kind::kRun;
  choice.folder = std::move(folder);
  return choice;
}

bool HoldsACompanionFile(const CompanionFolderFacts& facts, const std::string& folder) {
  for (std::string_view name : kCompanionFiles) {
    if (facts.isFile(Joined(folder, name))) {
      return true;
    }
  }
  return false;
}

CompanionFolderChoice RunInUserFolder(const CompanionFolderFacts& facts) {
  const std::string folder = UserFolder(facts);
  if (folder.empty()) {
    return UsageError(
        "HOME도 XDG_DATA_HOME도 없어 사용자 폴더를 정할 수 없습니다. --folder로 폴더를 정해 "
        "주세요.");
  }
  CompanionFolderChoice choice = RunIn(folder);
  choice.makeFolder = !facts.isDirectory(folder);
  for (std::string_view name : kCompanionFiles) {
    const std::string shipped = Joined(facts.shippedFolder, name);
    const std::string own = Joined(folder, name);
    if (facts.isFile(shipped) && !facts.isFile(own)) {
      choice.seeds.push_back({shipped, own});
    }
  }
  return choice;
}

}  // namespace

std::string ShippedFolderOf(std::string_view executableFolder) {
  return Joined(executableFolder, "../share/wordkit");
}

CompanionFolderChoice ChooseCompanionFolder(const CompanionFolderFacts& facts) {
  std::optional<std::string> folderArgument;
  bool userFolderAsked = false;
  for (std::size_t i = 0; i < facts.arguments.size(); ++i) {
    const std::string& arg = facts.arguments[i];
    if (arg == "-h" || arg == "--help") {
      CompanionFolderChoice choice;
      choice.kind = CompanionFolderChoice::Kind::kHelp;
      choice.text = HelpText(UserFolder(facts));
      return choice;
    }
    if (arg == "--version") {
      CompanionFolderChoice choice;
      choice.kind = CompanionFolderChoice::Kind::kHelp;
      choice.text = "flashpal " WORDKIT_VERSION "\n";
      return choice;
    }
    if (arg == "--user-folder") {
      if (folderArgument || userFolderAsked) {
        return UsageError("폴더는 한 번만 정할 수 있습니다 (--folder, --user-folder).");
      }
      userFolderAsked = true;
      continue;
    }
    std::optional<std::string> value;
    if (arg == "--folder") {
      if (i + 1 == facts.arguments.size()) {
        return UsageError("--folder 다음에 폴더를 적어 주세요.");
      }
      value = facts.arguments[++i];
    } else if (arg.starts_with("--folder=")) {
      value = arg.substr(9);
    } else if (arg.starts_with("-")) {
      return UsageError("알 수 없는 옵션입니다: " + arg);
    } else {
      return UsageError("파일이나 폴더는 --folder로 적어 주세요: " + arg);
    }
    if (folderArgument || userFolderAsked) {
      return UsageError("폴더는 한 번만 정할 수 있습니다 (--folder, --user-folder).");
    }
    if (value->empty()) {
      return UsageError("--folder 다음에 폴더를 적어 주세요.");
    }
    folderArgument = *value;
  }

  if (folderArgument) {
    const std::string folder = Joined(facts.currentDirectory, *folderArgument);
    if (!facts.isDirectory(folder)) {
      return UsageError("폴더가 없습니다: " + *folderArgument);
    }
    return RunIn(folder);
  }
  if (!userFolderAsked && HoldsACompanionFile(facts, facts.currentDirectory)) {
    return RunIn(Joined(facts.currentDirectory, "."));
  }
  return RunInUserFolder(facts);
}

}  // namespace wordkit

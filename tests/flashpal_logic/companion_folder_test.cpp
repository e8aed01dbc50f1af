// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/companion_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "wordkit_version.h"

namespace wordkit {
namespace {

using Kind = CompanionFolderChoice::Kind;

const std::string kShipped = "/usr/share/wordkit";
const std::string kUser = "/home/mi/.local/share/Wordkit/Flashpal";

// A machine with the shipped files installed, a home and a current directory /home/mi/words.
struct Machine {
  std::vector<std::string> arguments{};
  std::set<std::string> files{};  // added to the shipped ones
  std::set<std::string> folders = {"/home/mi", "/home/mi/words", "/tmp/deck"};
  std::string xdgDataHome{};
  std::string home = "/home/mi";
  std::set<std::string> shipped = {"backpic.png", "talk.png", "notebook.note"};

  CompanionFolderChoice Choose() const {
    std::set<std::string> all = files;
    for (const std::string& name : shipped) {
      all.insert(kShipped + "/" + name);
    }
    const std::set<std::string> dirs = folders;
    return ChooseCompanionFolder({arguments, "/home/mi/words", xdgDataHome, home, kShipped,
                                  [all](const std::string& p) { return all.contains(p); },
                                  [dirs](const std::string& p) { return dirs.contains(p); }});
  }
};

std::vector<SeedFile> AllSeeds(const std::string& folder) {
  return {{kShipped + "/backpic.png", folder + "/backpic.png"},
          {kShipped + "/talk.png", folder + "/talk.png"},
          {kShipped + "/notebook.note", folder + "/notebook.note"}};
}

struct RunCase {
  std::string what;
  Machine machine;
  std::string folder;
  bool makeFolder;
  std::vector<SeedFile> seeds;
};

TEST(CompanionFolder, ChoosesTheFolderToWorkInAndTheFilesItLacks) {
  const std::vector<RunCase> cases = {
      {"first start: the user folder is made and filled", {}, kUser, true, AllSeeds(kUser)},
      {"later start: the folder exists, nothing is overwritten",
       {.files = {kUser + "/backpic.png", kUser + "/talk.png", kUser + "/notebook.note"},
        .folders = {kUser}},
       kUser,
       false,
       {}},
      {"the user's own word book wins, a removed picture comes back",
       {.files = {kUser + "/backpic.png", kUser + "/notebook.note"}, .folders = {kUser}},
       kUser,
       false,
       {{kShipped + "/talk.png", kUser + "/talk.png"}}},
      {"XDG_DATA_HOME moves the user folder",
       {.xdgDataHome = "/data/mi"},
       "/data/mi/Wordkit/Flashpal",
       true,
       AllSeeds("/data/mi/Wordkit/Flashpal")},
      {"a relative XDG_DATA_HOME is ignored",
       {.xdgDataHome = "data"},
       kUser,
       true,
       AllSeeds(kUser)},
      {"a missing shipped picture is not seeded",
       {.shipped = {"notebook.note"}},
       kUser,
       true,
       {{kShipped + "/notebook.note", kUser + "/notebook.note"}}},
      {"a current directory with a word book is a prepared folder",
       {.files = {"/home/mi/words/notebook.note"}},
       "/home/mi/words",
       false,
       {}},
      {"a current directory with the character picture is a prepared folder",
       {.files = {"/home/mi/words/backpic.png"}},
       "/home/mi/words",
       false,
       {}},
      {"a current directory with other files is not",
       {.files = {"/home/mi/words/notebook.tsv"}},
       kUser,
       true,
       AllSeeds(kUser)},
      {"--folder DIR is taken as it is",
       {.arguments = {"--folder", "/tmp/deck"}},
       "/tmp/deck",
       false,
       {}},
      {"--folder=DIR also", {.arguments = {"--folder=/tmp/deck/"}}, "/tmp/deck", false, {}},
      {"--folder resolves a relative folder against the current one",
       {.arguments = {"--folder", "../../../tmp/deck"}},
       "/tmp/deck",
       false,
       {}},
      {"--user-folder passes over a prepared current directory",
       {.arguments = {"--user-folder"}, .files = {"/home/mi/words/notebook.note"}},
       kUser,
       true,
       AllSeeds(kUser)},
      {"--folder wins over a prepared current directory",
       {.arguments = {"--folder", "/tmp/deck"}, .files = {"/home/mi/words/notebook.note"}},
       "/tmp/deck",
       false,
       {}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CompanionFolderChoice choice = c.machine.Choose();
    ASSERT_EQ(choice.kind, Kind::kRun) << choice.text;
    EXPECT_EQ(choice.folder, c.folder);
    EXPECT_EQ(choice.makeFolder, c.makeFolder);
    EXPECT_EQ(choice.seeds, c.seeds);
  }
}

struct TextCase {
  std::string what;
  Machine machine;
  Kind kind;
  std::vector<std::string> saying;  // each appears in the text
};

TEST(CompanionFolder, HelpAndUsageErrorsSayWhatToDo) {
  const std::string usage = "사용법: flashpal [--folder 폴더 | --user-folder]";
  const std::vector<TextCase> cases = {
      {"--help names the rules and this user's folder",
       {.arguments = {"--help"}},
       Kind::kHelp,
       {usage, "--folder 폴더", "--user-folder", "~/.local/share/Wordkit/Flashpal",
        "덮어쓰지 않으므로", "이 사용자의 폴더: " + kUser, "Flashpal.conf"}},
      {"-h after --folder still helps",
       {.arguments = {"--folder", "/tmp/deck", "-h"}},
       Kind::kHelp,
       {"이 사용자의 폴더: " + kUser}},
      {"help without a home", {.arguments = {"--help"}, .home = ""}, Kind::kHelp, {"HOME이 없어"}},
      {"--version", {.arguments = {"--version"}}, Kind::kHelp, {"flashpal " WORDKIT_VERSION "\n"}},
      {"--folder without a folder",
       {.arguments = {"--folder"}},
       Kind::kUsageError,
       {"flashpal: --folder 다음에 폴더를 적어 주세요.", usage}},
      {"--folder= empty", {.arguments = {"--folder="}}, Kind::kUsageError, {"--folder 다음에"}},
      {"a folder that does not exist",
       {.arguments = {"--folder", "/tmp/nowhere"}},
       Kind::kUsageError,
       {"폴더가 없습니다: /tmp/nowhere", usage}},
      {"a file given as the folder",
       {.arguments = {"--folder", "/tmp/deck/notebook.note"}, .files = {"/tmp/deck/notebook.note"}},
       Kind::kUsageError,
       {"폴더가 없습니다: /tmp/deck/notebook.note"}},
      {"--folder twice",
       {.arguments = {"--folder", "/tmp/deck", "--folder=/home/mi"}},
       Kind::kUsageError,
       {"폴더는 한 번만 정할 수 있습니다"}},
      {"--folder and --user-folder",
       {.arguments = {"--user-folder", "--folder", "/tmp/deck"}},
       Kind::kUsageError,
       {"폴더는 한 번만 정할 수 있습니다"}},
      {"--user-folder and --folder",
       {.arguments = {"--folder", "/tmp/deck", "--user-folder"}},
       Kind::kUsageError,
       {"폴더는 한 번만 정할 수 있습니다"}},
      {"an unknown option",
       {.arguments = {"--fast"}},
       Kind::kUsageError,
       {"알 수 없는 옵션입니다: --fast", usage}},
      {"a bare file name",
       {.arguments = {"my.note"}},
       Kind::kUsageError,
       {"--folder로 적어 주세요: my.note"}},
      {"no home and no XDG_DATA_HOME outside a prepared folder",
       {.home = ""},
       Kind::kUsageError,
       {"사용자 폴더를 정할 수 없습니다", "--folder"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CompanionFolderChoice choice = c.machine.Choose();
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_TRUE(choice.folder.empty());
    for (const std::string& part : c.saying) {
      EXPECT_NE(choice.text.find(part), std::string::npos) << part << "\nin\n" << choice.text;
    }
  }
}

TEST(CompanionFolder, ShippedFilesLieInShareBesideTheBinFolder) {
  EXPECT_EQ(ShippedFolderOf("/usr/bin"), "/usr/share/wordkit");
  EXPECT_EQ(ShippedFolderOf("/opt/wk/bin/"), "/opt/wk/share/wordkit");
  EXPECT_EQ(ShippedFolderOf("/work/build/flashpal"), "/work/build/share/wordkit");
}

}  // namespace
}  // namespace wordkit

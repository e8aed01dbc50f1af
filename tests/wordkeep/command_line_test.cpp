// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordkit_version.h"

namespace wordkit {
namespace {

using Kind = EditorCommandLine::Kind;

TEST(EditorCommandLine, FilesOptionsAndMistakes) {
  struct Case {
    std::vector<std::string> arguments;
    Kind kind;
    std::string file;
  };
  const Case cases[] = {
      {{}, Kind::kRun, ""},
      {{"words.note"}, Kind::kRun, "words.note"},
      {{"--", "-words.note"}, Kind::kRun, "-words.note"},
      {{"--", "--help"}, Kind::kRun, "--help"},
      {{"--"}, Kind::kRun, ""},  // a desktop entry's "wordkeep -- %f" without a file
      {{"-"}, Kind::kRun, "-"},
      {{"--help"}, Kind::kHelp, ""},
      {{"words.note", "-h"}, Kind::kHelp, ""},
      {{"--version"}, Kind::kVersion, ""},
      {{"-words.note"}, Kind::kUsageError, ""},
      {{"--no-such-option"}, Kind::kUsageError, ""},
      {{"a.note", "b.note"}, Kind::kUsageError, ""},
      {{"--", "a.note", "b.note"}, Kind::kUsageError, ""},
  };
  for (const Case& c : cases) {
    const EditorCommandLine line = ParseEditorCommandLine(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(line.kind, c.kind) << shown;
    EXPECT_EQ(line.file, c.file) << shown;
  }
}

TEST(EditorCommandLine, TextsNameTheProgram) {
  EXPECT_EQ(ParseEditorCommandLine({"--version"}).text, "wordkeep " WORDKIT_VERSION "\n");
  const std::string error = ParseEditorCommandLine({"--bogus"}).text;
  EXPECT_TRUE(error.starts_with("wordkeep: ")) << error;
  EXPECT_NE(error.find("--bogus"), std::string::npos) << error;
  EXPECT_NE(error.find("\n사용법: wordkeep "), std::string::npos) << error;
  EXPECT_TRUE(ParseEditorCommandLine({"-h"}).text.starts_with("사용법: wordkeep "));
}

}  // namespace
}  // namespace wordkit

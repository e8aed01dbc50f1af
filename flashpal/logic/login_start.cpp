// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/login_start.h"

namespace wordkit {
namespace {

bool Absolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::string LoginStartEntryPath(std::string_view xdgConfigHome, std::string_view home) {
  std::string folder;
  if (Absolute(xdgConfigHome)) {
    folder = xdgConfigHome;
  } else if (Absolute(home)) {
    folder = home;
    if (folder.back() != '/') {
      folder += '/';
    }
    folder.append(".config");
  } else {
    return {};
  }
  if (folder.back() != '/') {
    folder += '/';
  }
  folder.append("autostart/org.wordkit.Flashpal.desktop");
  return folder;
}

std::string DesktopEntryExec(std::string_view entryText) {
  bool inMainGroup = false;
  while (!entryText.empty()) {
    const std::size_t end = entryText.find('\n');
    const std::string_view line = Trimmed(entryText.substr(0, end));
    entryText.remove_prefix(end == std::string_view::npos ? entryText.size() : end + 1);
    if (line.starts_with('[')) {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup || !line.starts_with("Exec")) {
      continue;
    }
    const std::string_view rest = Trimmed(line.substr(4));
    if (rest.starts_with('=')) {
      return std::string(Trimmed(rest.substr(1)));
    }
  }
  return {};
}

std::string ExecLineFor(std::string_view program, std::string_view arguments) {
  // The characters for which the entry syntax wants the argument quoted.
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  const bool quoted = program.find_first_of(kReserved) != std::string_view::npos;
  std::string line;
  line.reserve(2 * program.size() + arguments.size() + 3);
  if (quoted) {
    line.push_back('"');
  }
  for (const char c : program) {
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) {
      line.push_back('\\');
    }
    line.push_back(c);
  }
  if (quoted) {
    line.push_back('"');
  }
  if (!arguments.empty()) {
    line.push_back(' ');
    line.append(arguments);
  }
  return line;
}

std::string LoginStartEntryText(std::string_view exec) {
  // Appended piece by piece: GCC 12 warns wrongly about joined temporaries in release builds.
  std::string text =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Flashpal\n"
      "Comment=Japanese vocabulary companion\n"
      "Comment[ko]=일본어 단어 학습 도우미\n"
      "Icon=org.wordkit.Flashpal\n"
      "Exec=";
  text.append(exec);
  text.append(
      "\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n");
  return text;
}

}  // namespace wordkit

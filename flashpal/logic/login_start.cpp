// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/login_start.h"

#include "core/utf.h"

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

// Whether an entry's line can hold the path: UTF-8 without control characters.
bool Carriable(std::string_view path) {
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return FromUtf8(path).has_value();
}

// The string type's escape, applied to a value as the last step: a backslash is written twice.
void AppendStringValue(std::string& line, std::string_view text) {
  for (const char c : text) {
    if (c == '\\') {
      line.push_back('\\');
    }
    line.push_back(c);
  }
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

std::string DesktopEntryValue(std::string_view entryText, std::string_view key) {
  bool inMainGroup = false;
  while (!entryText.empty()) {
    const std::size_t end = entryText.find('\n');
    const std::string_view line = Trimmed(entryText.substr(0, end));
    entryText.remove_prefix(end == std::string_view::npos ? entryText.size() : end + 1);
    if (line.starts_with('[')) {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup || !line.starts_with(key)) {
      continue;
    }
    const std::string_view rest = Trimmed(line.substr(key.size()));
    if (rest.starts_with('=')) {
      return std::string(Trimmed(rest.substr(1)));
    }
  }
  return {};
}

std::optional<std::string> ExecLineFor(std::string_view program, std::string_view arguments) {
  if (!Carriable(program)) {
    return std::nullopt;
  }
  // The characters for which the entry's rules want the argument quoted.
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  const bool quoted = program.find_first_of(kReserved) != std::string_view::npos;
  std::string argument;
  argument.reserve(2 * program.size() + 2);
  if (quoted) {
    argument.push_back('"');
  }
  for (const char c : program) {
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) {
      argument.push_back('\\');
    }
    argument.push_back(c);
    if (c == '%') {
      argument.push_back('%');  // %% is a percent sign; a lone one would start a field code
    }
  }
  if (quoted) {
    argument.push_back('"');
  }
  std::string line;
  line.reserve(2 * argument.size() + arguments.size() + 1);
  AppendStringValue(line, argument);
  if (!arguments.empty()) {
    line.push_back(' ');
    line.append(arguments);
  }
  return line;
}

std::optional<std::string> EntryPathValue(std::string_view path) {
  if (!Carriable(path)) {
    return std::nullopt;
  }
  std::string value;
  AppendStringValue(value, path);
  return value;
}

std::string LoginStartEntryText(std::string_view exec, std::string_view tryExec) {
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
  text.push_back('\n');
  if (!tryExec.empty()) {
    // A kit that was removed is then not started at login.
    text.append("TryExec=");
    text.append(tryExec);
    text.push_back('\n');
  }
  text.append(
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n");
  return text;
}

}  // namespace wordkit

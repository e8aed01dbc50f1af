// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// The text of a settings file in the INI form that Qt's settings files use: "[Section]" lines,
// "key=value" lines, ';' comments. Only the lines of keys that are set or removed change; every
// other byte stays as it was, comments and hand-written values included.
class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string bytes) : bytes_(std::move(bytes)) {}

  // The value of the key as written, from after its '=' to its line end (comment included);
  // the last of several lines with the same key, as readers take it.
  std::optional<std::string> RawValue(std::string_view section, std::string_view key) const;
  // Replaces the value of the key's line, or adds the line to the section (the section too).
  void SetRawValue(std::string_view section, std::string_view key, std::string_view raw);
  // Removes every line of the key.
  void Remove(std::string_view section, std::string_view key);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// What a value reads as: a text, a list of texts (separated by unquoted commas), or something
// that is no text (a value in the notation for other types, such as "@Rect(1 2 3 4)").
struct IniValue {
  enum class Kind { Text, List, NoText };
  Kind kind = Kind::Text;
  std::u16string text;  // a list's texts joined with ','
};

IniValue DecodeIniValue(std::string_view raw);

// The raw value that DecodeIniValue reads back as the text, written as Qt writes strings.
std::string EncodeIniText(std::u16string_view text);
std::string EncodeIniInteger(std::int32_t value);

}  // namespace wordkit

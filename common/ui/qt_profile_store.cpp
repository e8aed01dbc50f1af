// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_profile_store.h"

#include <QDir>
#include <QFile>

#include "core/integer_text.h"
#include "files/settings_file.h"

namespace wordkit {
namespace {

constexpr const char* kOrganisation = "Wordkit";

// Where Qt's settings keep a user's file: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config.
QString UserProfilePath(const QString& program) {
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!QDir::isAbsolutePath(folder)) {
    folder = QDir::homePath() + QStringLiteral("/.config");
  }
  return folder + u'/' + kOrganisation + u'/' + program + QStringLiteral(".conf");
}

}  // namespace

QtProfileStore::QtProfileStore(const QString& program)
    : QtProfileStore(ProfileFile{UserProfilePath(program)}) {}

QtProfileStore::QtProfileStore(const ProfileFile& file)
    : path_(file.path), nativePath_(QFile::encodeName(file.path).toStdString()) {
  SettingsFileRead read = ReadSettingsFile(nativePath_);
  usable_ = read.state != SettingsFileState::NotRegular;
  document_ = IniDocument(std::move(read.bytes));
}

std::int32_t QtProfileStore::ReadInt(std::string_view section, std::string_view key,
                                     std::int32_t fallback) {
  const std::optional<std::string> raw = document_.RawValue(section, key);
  if (!raw) {
    return fallback;
  }
  // A hand-edited value with a comma is a list of two or more texts: not an integer either.
  const IniValue value = DecodeIniValue(*raw);
  if (value.kind != IniValue::Kind::Text) {
    return fallback;
  }
  return ParseInteger(value.text).value_or(fallback);
}

std::u16string QtProfileStore::ReadString(std::string_view section, std::string_view key,
                                          std::u16string_view fallback) {
  const std::optional<std::string> raw = document_.RawValue(section, key);
  // Escaped, a text of the longest length takes a few times as many bytes; more is no setting
  // the programs wrote or a user typed.
  if (!raw || raw->size() > 8 * kLongestProfileText) {
    return std::u16string(fallback);
  }
  // An unquoted hand-written value is split at its commas; a file name may hold them. A value
  // in the notation for other types (@Rect(1 2 3 4), @Variant(...)) is no text.
  IniValue value = DecodeIniValue(*raw);
  if (value.kind == IniValue::Kind::NoText || value.text.size() > kLongestProfileText) {
    return std::u16string(fallback);
  }
  return std::move(value.text);
}

// The same value written again changes nothing: the file is left as it is, however the value
// was written there.
void QtProfileStore::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
  if (const std::optional<std::string> raw = document_.RawValue(section, key)) {
    const IniValue stored = DecodeIniValue(*raw);
    if (stored.kind == IniValue::Kind::Text && ParseInteger(stored.text) == value) {
      return;
    }
  }
  SetValue(section, key, EncodeIniInteger(value));
}

void QtProfileStore::WriteString(std::string_view section, std::string_view key,
                                 std::u16string_view value) {
  if (const std::optional<std::string> raw = document_.RawValue(section, key)) {
    const IniValue stored = DecodeIniValue(*raw);
    if (stored.kind == IniValue::Kind::Text && stored.text == value) {
      return;
    }
  }
  SetValue(section, key, EncodeIniText(value));
}

void QtProfileStore::SetValue(std::string_view section, std::string_view key,
                              const std::string& raw) {
  document_.SetRawValue(section, key, raw);
  if (!usable_) {
    return;
  }
  const std::optional<std::string> written =
      UpdateSettingsFile(nativePath_, [&](const std::string& current) {
        IniDocument fresh(current);
        fresh.SetRawValue(section, key, raw);
        return fresh.Bytes();
      });
  if (written) {
    document_ = IniDocument(*written);
  }
}

void QtProfileStore::RemoveKey(std::string_view section, std::string_view key) {
  if (!document_.RawValue(section, key)) {
    return;
  }
  document_.Remove(section, key);
  if (!usable_) {
    return;
  }
  const std::optional<std::string> written =
      UpdateSettingsFile(nativePath_, [&](const std::string& current) {
        IniDocument fresh(current);
        fresh.Remove(section, key);
        return fresh.Bytes();
      });
  if (written) {
    document_ = IniDocument(*written);
  }
}

QString QtProfileStore::FilePath() const {
  return path_;
}

}  // namespace wordkit

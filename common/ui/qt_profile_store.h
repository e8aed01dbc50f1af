// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ini_text.h"
#include "seams/profile_store.h"

namespace wordkit {

// A profile kept in a file of one's choosing rather than in the user's own.
struct ProfileFile {
  QString path;
};

// The profile as an INI file that Qt's settings read and write too: on Linux the file
// Wordkit/<program>.conf in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config),
// sections as groups. A write changes only the line of its key, and reaches the disk at once
// when the value changes; a file that is not regular (a FIFO, a device, a link to one) is never
// opened for long nor replaced: the profile then reads as its defaults and keeps its writes in
// memory.
class QtProfileStore final : public ProfileStore {
 public:
  // The user's own profile of the named program ("Flashpal", "Wordkeep").
  explicit QtProfileStore(const QString& program);
  explicit QtProfileStore(const ProfileFile& file);

  std::int32_t ReadInt(std::string_view section, std::string_view key,
                       std::int32_t fallback) override;
  std::u16string ReadString(std::string_view section, std::string_view key,
                            std::u16string_view fallback) override;
  void WriteInt(std::string_view section, std::string_view key, std::int32_t value) override;
  void WriteString(std::string_view section, std::string_view key,
                   std::u16string_view value) override;
  void RemoveKey(std::string_view section, std::string_view key) override;

  QString FilePath() const;

 private:
  void SetValue(std::string_view section, std::string_view key, const std::string& raw);

  QString path_;
  std::string nativePath_;
  bool usable_ = true;
  IniDocument document_;
};

}  // namespace wordkit

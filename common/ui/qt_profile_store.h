#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "seams/profile_store.h"

class QSettings;

namespace wordkit {

// A profile kept in a file of one's choosing rather than in the user's own.
struct ProfileFile {
  QString path;
};

// The profile in QSettings' native format: on Linux the file Wordkit/<program>.conf in the
// user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), sections as groups. Every
// write is synced to disk at once.
class QtProfileStore final : public ProfileStore {
 public:
  // The user's own profile of the named program ("Flashpal", "Wordkeep").
  explicit QtProfileStore(const QString& program);
  explicit QtProfileStore(const ProfileFile& file);
  ~QtProfileStore() override;
  QtProfileStore(const QtProfileStore&) = delete;
  QtProfileStore& operator=(const QtProfileStore&) = delete;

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
  std::unique_ptr<QSettings> settings_;
};

}  // namespace wordkit

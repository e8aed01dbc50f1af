#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "seams/profile_store.h"

class QSettings;

namespace wordkit {

// The profile in QSettings' native format: on Linux the file Wordkit/Flashpal.conf in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), sections as groups. Every write is
// synced to disk at once.
class QtProfileStore final : public ProfileStore {
 public:
  QtProfileStore();
  // A profile kept in the given file instead of the user's own.
  explicit QtProfileStore(const QString& filePath);
  ~QtProfileStore() override;
  QtProfileStore(const QtProfileStore&) = delete;
  QtProfileStore& operator=(const QtProfileStore&) = delete;

  std::int32_t ReadInt(std::string_view section, std::string_view key,
                       std::int32_t fallback) override;
  std::u16string ReadString(std::string_view section, std::string_view key,
                            std::u16string_view fallback) override;
  void WriteInt(std::string_view section, std::string_view key, std::int32_t value) override;

  QString FilePath() const;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "seams/profile_store.h"

namespace wordkit::test_support {

struct ProfileWrite {
  std::string section;
  std::string key;
  std::int32_t value = 0;
  friend bool operator==(const ProfileWrite&, const ProfileWrite&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ProfileWrite& write) {
    return out << write.section << '/' << write.key << '=' << write.value;
  }
};

struct ProfileRead {
  std::string section;
  std::string key;
  friend bool operator==(const ProfileRead&, const ProfileRead&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ProfileRead& read) {
    return out << read.section << '/' << read.key;
  }
};

// A profile in memory that remembers every read and every integer write, each in order.
class RecordingProfileStore final : public ProfileStore {
 public:
  void Set(std::string_view section, std::string_view key, std::int32_t value) {
    ints_[{std::string(section), std::string(key)}] = value;
  }
  void SetString(std::string_view section, std::string_view key, std::u16string value) {
    strings_[{std::string(section), std::string(key)}] = std::move(value);
  }
  std::optional<std::int32_t> Stored(std::string_view section, std::string_view key) const {
    auto found = ints_.find({std::string(section), std::string(key)});
    return found == ints_.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
  }
  const std::vector<ProfileWrite>& Writes() const { return writes_; }
  void ForgetWrites() { writes_.clear(); }
  const std::vector<ProfileRead>& Reads() const { return reads_; }
  void ForgetReads() { reads_.clear(); }

  std::int32_t ReadInt(std::string_view section, std::string_view key,
                       std::int32_t fallback) override {
    reads_.push_back({std::string(section), std::string(key)});
    return Stored(section, key).value_or(fallback);
  }
  std::u16string ReadString(std::string_view section, std::string_view key,
                            std::u16string_view fallback) override {
    reads_.push_back({std::string(section), std::string(key)});
    auto found = strings_.find({std::string(section), std::string(key)});
    return found == strings_.end() ? std::u16string(fallback) : found->second;
  }
  void WriteInt(std::string_view section, std::string_view key, std::int32_t value) override {
    Set(section, key, value);
    writes_.push_back({std::string(section), std::string(key), value});
  }
  void WriteString(std::string_view section, std::string_view key,
                   std::u16string_view value) override {
    SetString(section, key, std::u16string(value));
  }
  void RemoveKey(std::string_view section, std::string_view key) override {
    ints_.erase({std::string(section), std::string(key)});
    strings_.erase({std::string(section), std::string(key)});
  }

 private:
  using Key = std::pair<std::string, std::string>;
  std::map<Key, std::int32_t> ints_;
  std::map<Key, std::u16string> strings_;
  std::vector<ProfileWrite> writes_;
  std::vector<ProfileRead> reads_;
};

}  // namespace wordkit::test_support

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wordkit {

// The longest text a profile value may hold: the longest path the system takes, and more than
// any setting of the programs needs.
inline constexpr std::size_t kLongestProfileText = 4096;

// The per-user profile, addressed by section and key. A key that is missing, or whose value is not
// a 32-bit integer (a hand-edited profile), reads as the fallback the caller gives; so does a text
// longer than kLongestProfileText code units, as a value no program wrote. Every write
// reaches the store at once; a failed write is ignored.
class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  virtual std::int32_t ReadInt(std::string_view section, std::string_view key,
                               std::int32_t fallback) = 0;
  virtual std::u16string ReadString(std::string_view section, std::string_view key,
                                    std::u16string_view fallback) = 0;
  virtual void WriteInt(std::string_view section, std::string_view key, std::int32_t value) = 0;
  virtual void WriteString(std::string_view section, std::string_view key,
                           std::u16string_view value) = 0;
  // The key goes, so that it reads as the fallback again.
  virtual void RemoveKey(std::string_view section, std::string_view key) = 0;
};

}  // namespace wordkit

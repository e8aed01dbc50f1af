// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "seams/profile_store.h"

namespace wordkit {

struct ProfileKey {
  std::string_view section;
  std::string_view name;
};

struct IntSetting {
  ProfileKey key;
  std::int32_t fallback = 0;
};

struct StringSetting {
  ProfileKey key;
  std::u16string_view fallback;
};

// Every key of the companion's profile, in one place. The names are the stored ones letter for
// letter, "Posiont" included: existing profiles rely on them.
namespace profile {

inline constexpr std::string_view kCharacterSection = "Character";
inline constexpr std::string_view kTalkSection = "Talk";

inline constexpr IntSetting kCharacterHide{{kCharacterSection, "Hide"}, 0};
inline constexpr IntSetting kTopMost{{kCharacterSection, "TopMost"}, 0};
// The positions' defaults depend on the screen and the pictures (see screen_defaults.h).
inline constexpr ProfileKey kCharacterPosX{kCharacterSection, "Pos_X"};
inline constexpr ProfileKey kCharacterPosY{kCharacterSection, "Pos_Y"};

inline constexpr IntSetting kBubbleHide{{kTalkSection, "Hide"}, 0};
// The bubble reads its own Hide with this fallback when it is created.
inline constexpr std::int32_t kBubbleHideFallbackAtCreation = 1;
inline constexpr IntSetting kWebFind{{kTalkSection, "WebFind"}, 0};
inline constexpr IntSetting kLevel{{kTalkSection, "Level"}, 2};
inline constexpr IntSetting kTime{{kTalkSection, "Time"}, 30000};
inline constexpr IntSetting kRandom{{kTalkSection, "Random"}, 0};
inline constexpr IntSetting kBubbleRandomPlace{{kTalkSection, "Talk_Posiont_Random"}, 0};
inline constexpr ProfileKey kBubblePosX{kTalkSection, "Pos_X"};
inline constexpr ProfileKey kBubblePosY{kTalkSection, "Pos_Y"};
inline constexpr IntSetting kAlpha{{kTalkSection, "Alpha"}, 192};
inline constexpr IntSetting kDicCount{{kTalkSection, "Dic_count"}, 0};
inline constexpr IntSetting kDicCountMemory{{kTalkSection, "Dic_count_memory"}, 0};
inline constexpr StringSetting kNoteFile{{kTalkSection, "NoteFile"}, u"notebook.note"};
// Not among the settings written at exit: only its menu item writes it.
inline constexpr IntSetting kReviewOrder{{kTalkSection, "ReviewOrder"}, 0};

// The review order's desired recall in percent and its new words a day: read once at start,
// written by their dialogs.
inline constexpr IntSetting kDesiredRetention{{kTalkSection, "DesiredRetention"}, 90};
inline constexpr IntSetting kNewWordsPerDay{{kTalkSection, "NewWordsPerDay"}, 20};

// Read once at start, written by their menu items; both start off.
inline constexpr IntSetting kSpeakEachWord{{kTalkSection, "SpeakEachWord"}, 0};
inline constexpr IntSetting kShowHanja{{kTalkSection, "ShowHanja"}, 0};

}  // namespace profile

inline std::int32_t ReadSetting(ProfileStore& store, const ProfileKey& key, std::int32_t fallback) {
  return store.ReadInt(key.section, key.name, fallback);
}
inline std::int32_t ReadSetting(ProfileStore& store, const IntSetting& setting) {
  return ReadSetting(store, setting.key, setting.fallback);
}
inline std::u16string ReadSetting(ProfileStore& store, const StringSetting& setting) {
  return store.ReadString(setting.key.section, setting.key.name, setting.fallback);
}
inline void WriteSetting(ProfileStore& store, const ProfileKey& key, std::int32_t value) {
  store.WriteInt(key.section, key.name, value);
}
inline void WriteSetting(ProfileStore& store, const IntSetting& setting, std::int32_t value) {
  WriteSetting(store, setting.key, value);
}

}  // namespace wordkit

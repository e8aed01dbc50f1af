// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flashpal/logic/dictionary_window_ref.h"
#include "flashpal/logic/screen_geometry.h"

namespace wordkit {

// The companion's one record of the settings in force and the layout values its windows share.
// The program makes a single instance at start and hands it by reference to every part that needs
// it; it cannot be copied, so no part works on a stale copy. Every field starts at zero (empty).
struct CompanionSettings {
  CompanionSettings() = default;
  CompanionSettings(const CompanionSettings&) = delete;
  CompanionSettings& operator=(const CompanionSettings&) = delete;

  int level = 0;               // Talk/Level: 0 word, 1 reading and word, 2 all three
  int intervalMs = 0;          // Talk/Time
  int alpha = 0;               // Talk/Alpha, applied by its low 8 bits
  int topMost = 0;             // Character/TopMost
  int randomOrder = 0;         // Talk/Random
  int characterHidden = 0;     // Character/Hide
  int bubbleHidden = 0;        // Talk/Hide
  WindowRect bubbleRect;       // x, y: last placement from the dialog; size: the bubble picture
  int bubbleRandomPlace = 0;   // Talk/Talk_Posiont_Random
  PixelSize characterSize;     // the character picture
  ScreenPoint characterPlace;  // where the character window stands, kept at every move
  int dictionaryOpen = 0;      // 1 from opening a dictionary window until its close button
  int webFind = 0;             // Talk/WebFind: 1 follows the bubble's words
  DictionaryWindowRef dictionaryWindow;  // the dictionary window opened last
  ScreenEdges workArea;                  // the desktop work area, taken once at start
  int speakEachWord = 0;                 // Talk/SpeakEachWord: each word the timer brings is spoken
  int showHanja = 0;                     // Talk/ShowHanja: the bubble adds the Sino-Korean readings
  int reviewOrder = 0;       // Talk/ReviewOrder: 1 brings the words most due (random order wins)
  int desiredRetention = 0;  // Talk/DesiredRetention: percent, the review order's target recall
  int newWordsPerDay = 0;    // Talk/NewWordsPerDay: the review order's new words a day
};

// The review order is in force only while random order is off: the two are exclusive in the menu,
// and a profile edited to hold both keeps the random order's behaviour.
inline bool ReviewOrderInForce(const CompanionSettings& settings) {
  return settings.reviewOrder != 0 && settings.randomOrder == 0;
}

}  // namespace wordkit

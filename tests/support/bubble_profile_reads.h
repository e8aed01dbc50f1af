// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "tests/support/recording_profile_store.h"

namespace wordkit::test_support {

// The keys a bubble reads when it is created, in order, before its deck reads its counters.
inline std::vector<ProfileRead> BubbleCreationReads() {
  return {
      {"Talk", "Alpha"},   {"Talk", "Pos_X"}, {"Talk", "Pos_Y"},  {"Talk", "Level"},
      {"Talk", "Time"},    {"Talk", "Hide"},  {"Talk", "Random"}, {"Talk", "Talk_Posiont_Random"},
      {"Talk", "NoteFile"}};
}

}  // namespace wordkit::test_support

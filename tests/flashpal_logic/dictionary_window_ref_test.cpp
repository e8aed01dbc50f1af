// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/dictionary_window_ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wordkit {
namespace {

// A dictionary window as the window layer builds one: the anchor is its last member.
class FakeDictionaryWindow final : public DictionaryNavigator {
 public:
  void Navigate(const std::string& address) override { visited.push_back(address); }
  std::vector<std::string> visited;
  DictionaryWindowAnchor anchor{*this};
};

TEST(DictionaryWindowRef, EmptyAtStartGoesNowhere) {
  DictionaryWindowRef ref;
  EXPECT_FALSE(ref.Refers());
  EXPECT_FALSE(ref.Navigate("http://dict.test/small.naver?query=a"));
}

TEST(DictionaryWindowRef, LookUpsGoToTheWindowOpenedLast) {
  auto older = std::make_unique<FakeDictionaryWindow>();
  auto newer = std::make_unique<FakeDictionaryWindow>();
  DictionaryWindowRef ref(older->anchor);
  EXPECT_TRUE(ref.Navigate("one"));
  ref = DictionaryWindowRef(newer->anchor);
  EXPECT_TRUE(ref.Navigate("two"));
  older.reset();  // the older window going away does not matter
  EXPECT_TRUE(ref.Navigate("three"));
  EXPECT_EQ(newer->visited, (std::vector<std::string>{"two", "three"}));
}

TEST(DictionaryWindowRef, NeverReachesADestroyedWindow) {
  auto window = std::make_unique<FakeDictionaryWindow>();
  DictionaryWindowRef ref(window->anchor);
  const DictionaryWindowRef copy = ref;
  window.reset();
  EXPECT_FALSE(ref.Refers());
  EXPECT_FALSE(ref.Navigate("gone"));
  EXPECT_FALSE(copy.Navigate("gone"));
}

}  // namespace
}  // namespace wordkit

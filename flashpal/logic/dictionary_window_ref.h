// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace wordkit {

// What the companion asks of an open dictionary window: show another address.
class DictionaryNavigator {
 public:
  virtual ~DictionaryNavigator() = default;
  virtual void Navigate(const std::string& address) = 0;
};

// Lives inside a dictionary window for exactly as long as the window object does (make it the
// window's last member, so it goes first). Every DictionaryWindowRef taken from it goes empty
// when it is destroyed.
class DictionaryWindowAnchor {
 public:
  explicit DictionaryWindowAnchor(DictionaryNavigator& window);
  DictionaryWindowAnchor(const DictionaryWindowAnchor&) = delete;
  DictionaryWindowAnchor& operator=(const DictionaryWindowAnchor&) = delete;

 private:
  friend class DictionaryWindowRef;
  std::shared_ptr<DictionaryNavigator> life_;  // does not own the window: its deleter does nothing
};

// A non-owning reference to a dictionary window that can never reach a window that no longer
// exists: once the window's anchor is gone, the reference is empty and look-ups go nowhere.
class DictionaryWindowRef {
 public:
  DictionaryWindowRef() = default;
  explicit DictionaryWindowRef(const DictionaryWindowAnchor& anchor) : window_(anchor.life_) {}

  bool Refers() const { return !window_.expired(); }
  // Navigates the window and returns true, or returns false when there is no window.
  bool Navigate(const std::string& address) const;
  void Reset() { window_.reset(); }

 private:
  std::weak_ptr<DictionaryNavigator> window_;
};

}  // namespace wordkit

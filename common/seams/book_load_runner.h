// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace wordkit {

// Runs the read and decoding of one note file and returns once it is done. The programs' own
// runs a big file's off the user-interface thread while the windows go on painting and
// answering, so other commands may run before Run returns: they must leave the book being
// loaded alone. `load` touches nothing the windows use.
class BookLoadRunner {
 public:
  virtual ~BookLoadRunner() = default;
  // By default `load` runs at once, here.
  virtual void Run(std::u16string_view /*path*/, const std::function<void()>& load) { load(); }
  // Lets go of what the last load replaced (the book shown before it). By default at once,
  // here; the programs' own lets go of a big book's words and bytes off the user-interface
  // thread, so that the new book's rows show without waiting for the old one to be freed.
  virtual void LetGo(std::shared_ptr<const void> replaced) { replaced.reset(); }
};

// The runner that runs every load at once, for callers given none.
inline BookLoadRunner& LoadOnTheSpot() {
  static BookLoadRunner onTheSpot;
  return onTheSpot;
}

// Counts the loads under way while it lives.
class LoadUnderWay {
 public:
  explicit LoadUnderWay(int& loads) : loads_(loads) { ++loads_; }
  ~LoadUnderWay() { --loads_; }
  LoadUnderWay(const LoadUnderWay&) = delete;
  LoadUnderWay& operator=(const LoadUnderWay&) = delete;

 private:
  int& loads_;
};

}  // namespace wordkit

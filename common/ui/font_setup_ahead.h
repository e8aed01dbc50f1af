// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace wordkit {

// Reads the system's font configuration on a thread of its own while the application object
// connects to the display, instead of at the first text a window measures, which waits for it
// before the window can map. Qt later finds the configuration loaded.
class FontSetupAhead {
 public:
  FontSetupAhead();
  ~FontSetupAhead();
  FontSetupAhead(const FontSetupAhead&) = delete;
  FontSetupAhead& operator=(const FontSetupAhead&) = delete;

  // Returns once the configuration is read; call it before the first window is built, so
  // that Qt does not read a second copy alongside.
  void Wait();

 private:
  std::thread reader_;
};

}  // namespace wordkit

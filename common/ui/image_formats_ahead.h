// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace wordkit {

// Loads Qt's image format plugins on a thread of its own while the first windows are built. The
// first picture a style reads from a file (the menu bar's overflow arrow) has Qt load every
// such plugin and the libraries they need; on the thread that costs the window nothing.
class ImageFormatsAhead {
 public:
  ImageFormatsAhead();  // once the application object exists
  ~ImageFormatsAhead();
  ImageFormatsAhead(const ImageFormatsAhead&) = delete;
  ImageFormatsAhead& operator=(const ImageFormatsAhead&) = delete;

 private:
  std::thread loader_;
};

}  // namespace wordkit

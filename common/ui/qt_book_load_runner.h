// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "seams/book_load_runner.h"

namespace wordkit {

// Loads a note file of kLoadAsideFrom bytes or more on a thread of its own while the calling
// thread runs its event loop; a smaller file, or one whose size cannot be told before it is
// opened, is loaded at once as before, since it takes less time than a screen's refresh or
// two to read and no command can come in meanwhile.
class QtBookLoadRunner : public BookLoadRunner {
 public:
  // 4 MiB: some 55,000 words, read and decoded in about 25 ms.
  static constexpr std::int64_t kLoadAsideFrom = std::int64_t{4} << 20;

  QtBookLoadRunner() = default;
  ~QtBookLoadRunner() override;  // waits for a book being let go of
  QtBookLoadRunner(const QtBookLoadRunner&) = delete;
  QtBookLoadRunner& operator=(const QtBookLoadRunner&) = delete;

  void Run(std::u16string_view path, const std::function<void()>& load) override;
  // A book that replaced one loaded aside is freed on a thread of its own as well.
  void LetGo(std::shared_ptr<const void> replaced) override;

 private:
  bool lastRanAside_ = false;
  std::thread letGo_;
};

}  // namespace wordkit

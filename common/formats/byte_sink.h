// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace wordkit::formats {

// Where the bytes of an output go, piece by piece.
class ByteDestination {
 public:
  // False when the bytes could not be written; the reason is the destination's to tell.
  virtual bool Write(std::string_view bytes) = 0;

 protected:
  ~ByteDestination() = default;
};

// Collects everything in memory: small outputs and tests.
class StringDestination final : public ByteDestination {
 public:
  bool Write(std::string_view bytes) override {
    text_ += bytes;
    return true;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Gathers small writes into a buffer of a fixed size and hands it to the destination when it
// is full, so that a big output never lies in memory whole. After a failed write the rest is
// dropped and Flush tells the failure.
class ByteSink {
 public:
  static constexpr std::size_t kBufferBytes = 1 << 16;

  explicit ByteSink(ByteDestination& destination, std::size_t bufferBytes = kBufferBytes);
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;

  // Space for at least `bytes` more bytes; Commit says how far it was filled.
  char* Room(std::size_t bytes);
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  void Put(std::string_view bytes);
  void Put(char byte) { *Room(1) = byte, ++used_; }

  // Writes what is gathered; false when this or an earlier write failed.
  bool Flush();

 private:
  ByteDestination& destination_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace wordkit::formats

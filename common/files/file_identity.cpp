// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_identity.h"

#include <sys/stat.h>
#include <time.h>

#include <cstring>
#include <variant>

#include "files/regular_file.h"

namespace wordkit {
namespace {

// File times move in steps of the kernel's coarse clock on most file systems (a few
// milliseconds), in whole seconds or two on some; a file whose times fall this near the moment
// its identity was taken may have been changed again in the same step.
constexpr std::int64_t kFineStepNs = 50'000'000;
constexpr std::int64_t kCoarseStepNs = 2'000'000'000;

std::int64_t Ns(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity IdentityOf(int status, const struct stat& info) {
  if (status != 0) {
    return {};
  }
  return {true,
          static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size),
          Ns(info.st_mtim),
          Ns(info.st_ctim)};
}

// A 64-bit hash over 8-byte words in four lanes, fast enough to run over a big book on every
// save; the bytes are streamed through a small buffer so that the parts' cuts do not count.
class Hasher {
 public:
  void Add(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t take = std::min(bytes.size(), sizeof(buffer_) - used_);
      std::memcpy(buffer_ + used_, bytes.data(), take);
      used_ += take;
      bytes.remove_prefix(take);
      if (used_ == sizeof(buffer_)) {
        Mix(buffer_, sizeof(buffer_));
        used_ = 0;
      }
      // Whole blocks straight from the input, without the copy.
      while (used_ == 0 && bytes.size() >= sizeof(buffer_)) {
        const std::size_t whole = bytes.size() - bytes.size() % sizeof(buffer_);
        Mix(bytes.data(), whole);
        bytes.remove_prefix(whole);
      }
    }
  }

  std::uint64_t Finish() {
    std::uint64_t tail = length_ + used_;
    for (std::size_t i = 0; i < used_; ++i) {
      tail = (tail ^ static_cast<unsigned char>(buffer_[i])) * kPrime;
    }
    std::uint64_t hash = tail;
    for (std::uint64_t lane : lanes_) {
      hash = Avalanche(hash ^ lane) * kPrime;
    }
    return Avalanche(hash);
  }

 private:
  static constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15ull;

  static std::uint64_t Avalanche(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return x;
  }

  void Mix(const char* data, std::size_t size) {  // size a multiple of 32
    for (std::size_t at = 0; at < size; at += 32) {
      for (int lane = 0; lane < 4; ++lane) {
        std::uint64_t word;
        std::memcpy(&word, data + at + 8 * lane, 8);
        lanes_[lane] = ((lanes_[lane] ^ word) * kPrime);
        lanes_[lane] ^= lanes_[lane] >> 29;
      }
    }
    length_ += size;
  }

  std::uint64_t lanes_[4] = {1, 2, 3, 4};
  char buffer_[32];
  std::size_t used_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace

FileIdentity IdentityOfPath(const std::string& path) {
  struct stat info {};
  const int status = stat(path.c_str(), &info);
  return IdentityOf(status, info);
}

FileIdentity IdentityOfDescriptor(int fd) {
  struct stat info {};
  const int status = fstat(fd, &info);
  return IdentityOf(status, info);
}

std::uint64_t ContentHash(std::span<const std::string_view> parts) {
  Hasher hasher;
  for (std::string_view part : parts) {
    hasher.Add(part);
  }
  return hasher.Finish();
}

std::uint64_t ContentHash(std::string_view bytes) {
  return ContentHash(std::span<const std::string_view>(&bytes, 1));
}

std::int64_t SystemClockNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Ns(now);
}

bool FileStamp::IdentityCanTell() const {
  const bool coarse = identity.modifiedNs % 1'000'000'000 == 0;
  const std::int64_t step = coarse ? kCoarseStepNs : kFineStepNs;
  return takenNs - identity.modifiedNs > step && takenNs - identity.changedNs > step;
}

FileState CompareWithDisk(const std::string& path, const FileStamp& stamp, unsigned memoryPerByte) {
  const FileIdentity now = IdentityOfPath(path);
  if (!now.present) {
    return FileState::Gone;
  }
  if (now != stamp.identity) {
    return FileState::Changed;
  }
  if (stamp.IdentityCanTell()) {
    return FileState::Same;
  }
  FileReadResult read = ReadRegularFile(path, memoryPerByte);
  const auto* content = std::get_if<FileContent>(&read);
  return content != nullptr && ContentHash(content->View()) == stamp.content ? FileState::Same
                                                                             : FileState::Changed;
}

}  // namespace wordkit

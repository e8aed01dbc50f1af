// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_identity.h"

#include <sys/stat.h>
#include <time.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <variant>

#include "files/regular_file.h"

namespace wordkit {
namespace {

// A file system that keeps whole seconds (or two) leaves a file changed again within that step
// with the same times.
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

// A 64-bit hash over 8-byte words in eight independent lanes, fast enough to run over a big
// book on every save; the bytes are streamed through a small buffer so that the parts' cuts do
// not count.
class Hasher {
 public:
  void Add(std::string_view bytes) {
    if (bytes.empty()) {
      return;  // an empty file's bytes may have no address at all
    }
    if (used_ > 0) {
      const std::size_t take = std::min(bytes.size(), kStripe - used_);
      std::memcpy(buffer_ + used_, bytes.data(), take);
      used_ += take;
      bytes.remove_prefix(take);
      if (used_ < kStripe) {
        return;
      }
      Mix(buffer_, kStripe);
      used_ = 0;
    }
    const std::size_t whole = bytes.size() - bytes.size() % kStripe;
    Mix(bytes.data(), whole);
    bytes.remove_prefix(whole);
    std::memcpy(buffer_, bytes.data(), bytes.size());
    used_ = bytes.size();
  }

  std::uint64_t Finish() const {
    std::uint64_t hash = Avalanche(length_ + used_);
    for (std::size_t i = 0; i < used_; ++i) {
      hash = (hash ^ static_cast<unsigned char>(buffer_[i])) * kPrime;
    }
    for (std::uint64_t lane : lanes_) {
      hash = Avalanche(hash ^ lane) * kPrime;
    }
    return Avalanche(hash);
  }

 private:
  static constexpr std::size_t kLanes = 8;
  static constexpr std::size_t kStripe = 8 * kLanes;
  static constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15ull;

  static std::uint64_t Avalanche(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return x;
  }

  void Mix(const char* data, std::size_t size) {  // size a multiple of kStripe
    std::uint64_t lanes[kLanes];
    std::memcpy(lanes, lanes_, sizeof(lanes));
    for (std::size_t at = 0; at < size; at += kStripe) {
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        std::uint64_t word;
        std::memcpy(&word, data + at + 8 * lane, 8);
        lanes[lane] = (lanes[lane] ^ word) * kPrime;
      }
    }
    std::memcpy(lanes_, lanes, sizeof(lanes));
    length_ += size;
  }

  std::uint64_t lanes_[kLanes] = {1, 2, 3, 4, 5, 6, 7, 8};
  char buffer_[kStripe];
  std::size_t used_ = 0;
  std::uint64_t length_ = 0;
};

// The hash of the file's bytes, read in pieces through one buffer: nothing the size of the
// file is made. Nothing when it cannot be read.
std::optional<std::uint64_t> HashOfFile(const std::string& path) {
  auto opened = OpenRegularFile(path, 1);
  if (!std::holds_alternative<OpenedFile>(opened)) {
    return std::nullopt;
  }
  const int fd = std::get<OpenedFile>(opened).Descriptor();
  constexpr std::size_t kPiece = 1 << 18;
  static thread_local std::unique_ptr<char[]> piece(new char[kPiece]);
  Hasher hasher;
  for (;;) {
    const ssize_t got = read(fd, piece.get(), kPiece);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return std::nullopt;
    }
    if (got == 0) {
      return hasher.Finish();
    }
    hasher.Add({piece.get(), static_cast<std::size_t>(got)});
  }
}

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
  // The clock the system stamps files with: a change made after this reading gets a later time.
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return Ns(now);
}

bool FileStamp::IdentityCanTell() const {
  // A change after the stamp was taken is stamped with a time past takenNs: once that is past the
  // file's time, the time tells.
  const bool wholeSeconds = identity.modifiedNs % 1'000'000'000 == 0;
  return takenNs - identity.modifiedNs > (wholeSeconds ? kCoarseStepNs : 0);
}

FileState CompareWithDisk(const std::string& path, FileStamp& stamp) {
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
  const std::int64_t readNs = SystemClockNs();
  if (HashOfFile(path) != stamp.content) {
    return FileState::Changed;
  }
  // The bytes were the stamp's when read: from then on the times tell any later change.
  stamp.takenNs = readNs;
  return FileState::Same;
}

}  // namespace wordkit

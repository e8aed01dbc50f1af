// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/merge_base.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <variant>

#include "core/book_merge.h"
#include "core/note_codec.h"
#include "files/conflict_copies.h"
#include "files/regular_file.h"
#include "files/settings_file.h"
#include "files/state_folder.h"
#include "files/whole_write.h"

namespace wordkit {
namespace {

constexpr std::string_view kInfoHeader = "wordkit-merge-base 1";
constexpr std::size_t kMostOwn = 16;     // versions this machine wrote since the base
constexpr std::size_t kMostMerged = 64;  // copies merged here
constexpr unsigned kReadMemoryPerByte = 3;

struct Info {
  std::optional<std::uint64_t> base;
  std::vector<std::uint64_t> own;
  std::vector<std::uint64_t> merged;
};

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

std::optional<std::uint64_t> FromHex(std::string_view text) {
  if (text.empty() || text.size() > 16) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value << 4 | static_cast<unsigned>(digit);
  }
  return value;
}

// A damaged text reads as knowing nothing, which only costs a base that is older.
Info Parse(std::string_view text) {
  Info info;
  if (!text.starts_with(kInfoHeader)) {
    return info;
  }
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      continue;
    }
    const std::string_view key = line.substr(0, tab);
    const std::optional<std::uint64_t> value = FromHex(line.substr(tab + 1));
    if (!value) {
      continue;
    }
    if (key == "base") {
      info.base = value;
    } else if (key == "own") {
      info.own.push_back(*value);
    } else if (key == "merged") {
      info.merged.push_back(*value);
    }
  }
  return info;
}

std::string Format(const Info& info, const std::string& book) {
  std::string text = std::string(kInfoHeader) + "\nbook\t" + book + "\n";
  if (info.base) {
    text += "base\t" + Hex(*info.base) + "\n";
  }
  for (std::uint64_t own : info.own) {
    text += "own\t" + Hex(own) + "\n";
  }
  for (std::uint64_t merged : info.merged) {
    text += "merged\t" + Hex(merged) + "\n";
  }
  return text;
}

void Remember(std::vector<std::uint64_t>& list, std::uint64_t value, std::size_t most) {
  std::erase(list, value);
  list.push_back(value);
  if (list.size() > most) {
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(most));
  }
}

bool Contains(const std::vector<std::uint64_t>& list, std::uint64_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Replaces the base's bytes, all or nothing; called under the info's lock.
bool WriteBase(const std::string& path, std::span<const std::string_view> parts) {
  const std::size_t slash = path.rfind('/');
  const std::string temporary = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".new";
  unlink(temporary.c_str());  // what a killed writer left
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  bool written = true;
  for (std::string_view part : parts) {
    written = written && WriteWhole(fd, part);
  }
  written = written && fsync(fd) == 0;
  close(fd);
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool IsNoteFile(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xFE && bytes.size() <= kLargestNoteFile;
}

std::vector<WaitingCopy> CopiesToMergeKnowing(const MergeBasePlace& place, const Info& info,
                                              const WordBook& book) {
  std::vector<WaitingCopy> waiting;
  for (ConflictCopyFile& found : FindConflictCopies(place.book)) {
    FileReadResult read = ReadRegularFile(found.path, kReadMemoryPerByte);
    const auto* content = std::get_if<FileContent>(&read);
    if (content == nullptr || !IsNoteFile(content->View())) {
      continue;
    }
    WaitingCopy copy{std::move(found.path), found.identity, ContentHash(content->View()), {}};
    if (Contains(info.merged, copy.content)) {
      continue;
    }
    DecodeNoteFile(content->View(), copy.book);
    if (!BookHolds(book, copy.book)) {
      waiting.push_back(std::move(copy));
    }
  }
  return waiting;
}

Info ReadInfo(const MergeBasePlace& place) {
  const SettingsFileRead read = ReadSettingsFile(place.info);
  return read.state == SettingsFileState::Regular ? Parse(read.bytes) : Info{};
}

}  // namespace

MergeBasePlace PlaceOfMergeBase(const std::string& bookPath, const std::string& stateFolder) {
  MergeBasePlace place;
  place.book = ResolvedPath(bookPath);
  const std::string key = stateFolder + "/" + Hex(ContentHash(place.book));
  place.bytes = key + ".base";
  place.info = key + ".base-info";
  return place;
}

void KeepSeenBook(const MergeBasePlace& place, std::string_view bytes) {
  if (!IsNoteFile(bytes) || NoteFileLooksCut(bytes)) {  // a copy caught halfway
    return;
  }
  const std::uint64_t seen = ContentHash(bytes);
  UpdateSettingsFile(place.info, [&](const std::string& current) {
    Info info = Parse(current);
    if (info.base == seen || Contains(info.own, seen)) {
      return current;
    }
    if (!FindConflictCopies(place.book).empty()) {
      WordBook book;
      DecodeNoteFile(bytes, book);
      if (!CopiesToMergeKnowing(place, info, book).empty()) {
        return current;
      }
    }
    const std::string_view parts[] = {bytes};
    if (!WriteBase(place.bytes, parts)) {
      return current;
    }
    info.base = seen;
    info.own.clear();
    return Format(info, place.book);
  });
}

void KeepWrittenBook(const MergeBasePlace& place, std::span<const std::string_view> parts) {
  if (ReadSettingsFile(place.info).state == SettingsFileState::Missing) {
    return;  // a book without a base yet: its first read whole gives it one
  }
  const std::uint64_t written = ContentHash(parts);
  UpdateSettingsFile(place.info, [&](const std::string& current) {
    Info info = Parse(current);
    if (info.base == written) {
      return current;
    }
    Remember(info.own, written, kMostOwn);
    return Format(info, place.book);
  });
}

bool KeepMergedBook(const MergeBasePlace& place, std::span<const std::string_view> parts,
                    std::span<const std::uint64_t> copies) {
  bool kept = false;
  UpdateSettingsFile(place.info, [&](const std::string& current) {
    Info info = Parse(current);
    if (!WriteBase(place.bytes, parts)) {
      return current;
    }
    kept = true;
    info.base = ContentHash(parts);
    info.own.clear();
    for (std::uint64_t copy : copies) {
      Remember(info.merged, copy, kMostMerged);
    }
    return Format(info, place.book);
  });
  return kept;
}

std::optional<NoteFileBytes> ReadMergeBase(const MergeBasePlace& place) {
  FileReadResult read = ReadRegularFile(place.bytes, kReadMemoryPerByte);
  const auto* content = std::get_if<FileContent>(&read);
  if (content == nullptr || !IsNoteFile(content->View())) {
    return std::nullopt;
  }
  return NoteFileBytes(content->View());
}

std::vector<WaitingCopy> CopiesToMerge(const MergeBasePlace& place, const WordBook& book) {
  return CopiesToMergeKnowing(place, ReadInfo(place), book);
}

}  // namespace wordkit

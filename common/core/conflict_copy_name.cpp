// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/conflict_copy_name.h"

#include <cstddef>

namespace wordkit {
namespace {

bool Digits(std::string_view text, std::size_t count) {
  if (text.size() != count) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// Takes `prefix` off the front of `text`; false when it is not there.
bool Take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) {
    return false;
  }
  text.remove_prefix(prefix.size());
  return true;
}

// Takes `count` digits off the front.
bool TakeDigits(std::string_view& text, std::size_t count) {
  if (text.size() < count || !Digits(text.substr(0, count), count)) {
    return false;
  }
  text.remove_prefix(count);
  return true;
}

// YYYY-MM-DD
bool TakeDashedDate(std::string_view& text) {
  return TakeDigits(text, 4) && Take(text, "-") && TakeDigits(text, 2) && Take(text, "-") &&
         TakeDigits(text, 2);
}

// What Syncthing puts between the stem and the extension: ".sync-conflict-YYYYMMDD-HHMMSS",
// then "-" and the short id (base32) of the device that made the losing version (left out by old
// versions).
bool SyncthingInfix(std::string_view infix) {
  if (!Take(infix, ".sync-conflict-") || !TakeDigits(infix, 8) || !Take(infix, "-") ||
      !TakeDigits(infix, 6)) {
    return false;
  }
  if (infix.empty()) {
    return true;
  }
  if (!Take(infix, "-") || infix.size() != 7) {
    return false;
  }
  for (char c : infix) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '2' && c <= '7'))) {  // base32
      return false;
    }
  }
  return true;
}

// " (conflicted copy [USER ]YYYY-MM-DD HHMMSS)"
bool NextcloudInfix(std::string_view infix) {
  if (!Take(infix, " (conflicted copy ") || !infix.ends_with(')')) {
    return false;
  }
  infix.remove_suffix(1);
  constexpr std::size_t kStamp = 17;  // YYYY-MM-DD HHMMSS
  if (infix.size() < kStamp) {
    return false;
  }
  std::string_view stamp = infix.substr(infix.size() - kStamp);
  const std::string_view user = infix.substr(0, infix.size() - kStamp);
  if (!user.empty() && (user.size() < 2 || !user.ends_with(' '))) {
    return false;
  }
  return TakeDashedDate(stamp) && Take(stamp, " ") && Digits(stamp, 6);
}

// " (NAME's conflicted copy YYYY-MM-DD[ (N)])"
bool DropboxInfix(std::string_view infix) {
  if (!Take(infix, " (") || !infix.ends_with(')')) {
    return false;
  }
  infix.remove_suffix(1);
  constexpr std::string_view kMark = "'s conflicted copy ";
  const std::size_t mark = infix.find(kMark);
  if (mark == 0 || mark == std::string_view::npos) {
    return false;
  }
  infix.remove_prefix(mark + kMark.size());
  if (!TakeDashedDate(infix)) {
    return false;
  }
  if (infix.empty()) {
    return true;
  }
  if (!Take(infix, " (") || !infix.ends_with(')')) {
    return false;
  }
  infix.remove_suffix(1);
  return !infix.empty() && Digits(infix, infix.size());
}

}  // namespace

bool IsConflictCopyName(std::string_view bookName, std::string_view name) {
  const std::size_t dot = bookName.rfind('.');
  const std::size_t stemLength = dot == std::string_view::npos || dot == 0 ? bookName.size() : dot;
  const std::string_view stem = bookName.substr(0, stemLength);
  const std::string_view extension = bookName.substr(stemLength);
  if (stem.empty() || name.size() <= bookName.size() || !name.starts_with(stem) ||
      !name.ends_with(extension)) {
    return false;
  }
  const std::string_view infix =
      name.substr(stem.size(), name.size() - stem.size() - extension.size());
  return SyncthingInfix(infix) || NextcloudInfix(infix) || DropboxInfix(infix);
}

}  // namespace wordkit

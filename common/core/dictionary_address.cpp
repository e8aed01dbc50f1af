// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dictionary_address.h"

#include <cstdlib>

#include "core/utf.h"

namespace wordkit {
namespace {

constexpr std::string_view kPath = "/small.naver";

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string DictionaryBaseUrl() {
  const char* value = std::getenv(kDictionaryBaseVariable);
  std::string base =
      value != nullptr && *value != '\0' ? value : std::string(kDefaultDictionaryBase);
  while (!base.empty() && base.back() == '/') {
    base.pop_back();
  }
  return base;
}

std::string PercentEncode(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size() * 3);
  for (char c : utf8) {
    if (IsUnreserved(c)) {
      out += c;
    } else {
      auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string DictionaryStartAddress(std::string_view base) {
  return std::string(base) + std::string(kPath) + "?where=index";
}

std::string DictionaryLookupAddress(std::string_view base, std::u16string_view word) {
  return std::string(base) + std::string(kPath) + "?query=" + PercentEncode(ToUtf8(word));
}

}  // namespace wordkit

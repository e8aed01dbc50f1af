// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit {

// Where the online dictionary lives unless WORDKIT_DICTIONARY_URL names another base.
inline constexpr std::string_view kDefaultDictionaryBase = "http://jpdic.naver.com";
inline constexpr const char* kDictionaryBaseVariable = "WORDKIT_DICTIONARY_URL";

// The dictionary base URL from the environment (or the default), without a trailing '/'.
std::string DictionaryBaseUrl();

// The dictionary's start page on the given base.
std::string DictionaryStartAddress(std::string_view base);

// The look-up page of a word: the word travels as one percent-encoded UTF-8 query value, so
// characters such as '&', '#' or '=' in it cannot change the request.
std::string DictionaryLookupAddress(std::string_view base, std::u16string_view word);

// Percent-encodes every byte of UTF-8 text except the unreserved ones (A-Z a-z 0-9 - . _ ~).
std::string PercentEncode(std::string_view utf8);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/utf.h"

namespace wordkit::test_support {

// The code points of UTF-8 text; none for invalid text.
inline std::u32string CodePointsOf(std::string_view utf8) {
  const std::u16string text = FromUtf8(utf8).value_or(u"");
  std::u32string points;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    points.push_back(c);
  }
  return points;
}

// The jōyō kanji, from KANJIDIC2's grade fields (1 to 6 and 8), read through zcat.
inline std::set<char32_t> JoyoKanji(const char* kanjidic = "/usr/share/edict/kanjidic2.xml.gz") {
  std::set<char32_t> joyo;
  std::FILE* pipe = popen((std::string("zcat ") + kanjidic).c_str(), "r");
  if (!pipe) {
    return joyo;
  }
  std::string line, literal;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    line = buffer;
    if (auto at = line.find("<literal>"); at != std::string::npos) {
      literal = line.substr(at + 9, line.find("</literal>") - at - 9);
    } else if (auto grade = line.find("<grade>"); grade != std::string::npos) {
      const int value = std::stoi(line.substr(grade + 7));
      const std::u32string code = CodePointsOf(literal);
      if (value <= 8 && code.size() == 1) {
        joyo.insert(code[0]);
      }
    }
  }
  pclose(pipe);
  return joyo;
}

// The words of SKK's large dictionary (Debian's skkdic, EUC-JP) that are written with two kanji
// or more, each a jōyō kanji, with every reading the dictionary gives them in hiragana.
inline std::map<std::u16string, std::set<std::u16string>> SkkJoyoWords(
    const std::set<char32_t>& joyo, const char* path = "/usr/share/skk/SKK-JISYO.L") {
  std::map<std::u16string, std::set<std::u16string>> words;
  std::ifstream file(path, std::ios::binary);
  iconv_t decoder = iconv_open("UTF-8", "EUC-JISX0213");
  if (!file || decoder == reinterpret_cast<iconv_t>(-1)) {
    return words;
  }
  bool okuriNasi = false;  // the entries without okurigana come after this line
  for (std::string line; std::getline(file, line);) {
    std::string utf8(line.size() * 3 + 4, '\0');
    char* in = line.data();
    char* out = utf8.data();
    std::size_t inLeft = line.size(), outLeft = utf8.size();
    if (iconv(decoder, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      iconv(decoder, nullptr, nullptr, nullptr, nullptr);
      continue;
    }
    utf8.resize(utf8.size() - outLeft);
    if (utf8.starts_with(";;")) {
      okuriNasi = okuriNasi || utf8.find("okuri-nasi") != std::string::npos;
      continue;
    }
    const std::size_t blank = utf8.find(" /");
    if (!okuriNasi || blank == std::string::npos) {
      continue;
    }
    const std::u16string reading = FromUtf8(utf8.substr(0, blank)).value_or(u"");
    if (reading.empty() || !std::all_of(reading.begin(), reading.end(), [](char16_t c) {
          return (c >= u'ぁ' && c <= u'ゖ') || c == u'ー';
        })) {
      continue;
    }
    for (std::size_t start = blank + 2; start < utf8.size();) {
      const std::size_t end = utf8.find('/', start);
      std::string candidate = utf8.substr(start, end - start);
      candidate = candidate.substr(0, candidate.find(';'));  // the note after ;
      const std::u32string letters = CodePointsOf(candidate);
      if (letters.size() >= 2 &&
          std::all_of(letters.begin(), letters.end(), [&](char32_t c) { return joyo.count(c); })) {
        words[FromUtf8(candidate).value_or(u"")].insert(reading);
      }
      if (end == std::string::npos) {
        break;
      }
      start = end + 1;
    }
  }
  iconv_close(decoder);
  return words;
}

// `count` of the words, drawn with a generator of that seed: the same sample on every machine.
inline std::vector<std::u16string> DrawWords(
    const std::map<std::u16string, std::set<std::u16string>>& words, std::size_t count,
    std::uint32_t seed) {
  std::vector<std::u16string> all;
  for (const auto& [word, readings] : words) {
    all.push_back(word);
  }
  std::mt19937 generator(seed);
  count = std::min(count, all.size());
  for (std::size_t i = 0; i < count; ++i) {  // the first `count` of a Fisher-Yates shuffle
    const std::size_t pick = i + generator() % (all.size() - i);
    std::swap(all[i], all[pick]);
  }
  all.resize(count);
  return all;
}

// The sample the offered readings were tuned on, and one they were not tuned on: drawn with
// another seed from the words not in the first.
constexpr std::size_t kSampleSize = 5000;
inline std::vector<std::u16string> TuningSample(
    const std::map<std::u16string, std::set<std::u16string>>& words) {
  return DrawWords(words, kSampleSize, 29);
}
inline std::vector<std::u16string> HeldOutSample(
    const std::map<std::u16string, std::set<std::u16string>>& words) {
  std::map<std::u16string, std::set<std::u16string>> rest = words;
  for (const std::u16string& word : TuningSample(words)) {
    rest.erase(word);
  }
  return DrawWords(rest, kSampleSize, 2900);
}

// How many of the sample's words the offers agree with: the first offer, or any of them, is one
// of the readings the dictionary gives the word.
struct Agreement {
  std::size_t first = 0, any = 0, words = 0;
  double FirstShare() const { return 100.0 * double(first) / double(words); }
  double AnyShare() const { return 100.0 * double(any) / double(words); }
};
template <typename Offers>
Agreement AgreementOf(const std::vector<std::u16string>& sample,
                      const std::map<std::u16string, std::set<std::u16string>>& words,
                      Offers&& offersFor) {
  Agreement agreement;
  for (const std::u16string& word : sample) {
    const std::set<std::u16string>& known = words.at(word);
    const std::vector<std::u16string> offers = offersFor(word);
    agreement.first += !offers.empty() && known.count(offers.front());
    agreement.any += std::any_of(offers.begin(), offers.end(), [&](const std::u16string& offer) {
      return known.count(offer) > 0;
    });
    ++agreement.words;
  }
  return agreement;
}

}  // namespace wordkit::test_support

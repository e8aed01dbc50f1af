// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/mecab_reading.h"

#include <string>
#include <vector>

#include "core/kana_text.h"
#include "core/utf.h"

#if WORDKIT_HAVE_MECAB
#include <mecab.h>

#include "language/shared_library.h"
#endif

namespace wordkit::language {
namespace {

std::vector<std::string_view> Fields(std::string_view csv) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    std::size_t comma = csv.find(',', start);
    fields.push_back(csv.substr(start, comma - start));
    if (comma == std::string_view::npos) {
      return fields;
    }
    start = comma + 1;
  }
}

// The dictionary's features: part of speech (4), conjugation (2), base form, reading, sound.
constexpr std::size_t kReadingField = 7;

}  // namespace

#if WORDKIT_HAVE_MECAB
// The library's functions that the reading uses, from libmecab.so.2 opened on the first word.
struct MecabReading::Tagger {
  SharedLibrary library{"libmecab.so.2"};
  decltype(&mecab_new) open = library.Find<decltype(mecab_new)>("mecab_new");
  decltype(&mecab_sparse_tonode2) parse =
      library.Find<decltype(mecab_sparse_tonode2)>("mecab_sparse_tonode2");
  decltype(&mecab_destroy) destroy = library.Find<decltype(mecab_destroy)>("mecab_destroy");
  mecab_t* mecab = nullptr;
  ~Tagger() {
    if (mecab) {
      destroy(mecab);
    }
  }
};
#else  // built without MeCab: never made
struct MecabReading::Tagger {};
#endif

MecabReading::MecabReading() = default;
MecabReading::~MecabReading() = default;

std::u16string MecabReading::OfferReading(std::u16string_view word) {
  if (!HasKanji(word)) {
    return {};
  }
#if WORDKIT_HAVE_MECAB
  if (!tried_) {
    tried_ = true;
    auto tagger = std::make_unique<Tagger>();
    if (tagger->open && tagger->parse && tagger->destroy) {
      char arg0[] = "wordkit";
      char* argv[] = {arg0};
      tagger->mecab = tagger->open(1, argv);  // none without the dictionary
    }
    if (tagger->mecab) {
      tagger_ = std::move(tagger);
    }
  }
  if (!tagger_) {
    return {};
  }
  std::string text = ToUtf8(word);
  const mecab_node_t* node = tagger_->parse(tagger_->mecab, text.data(), text.size());
  std::u16string reading;
  for (; node; node = node->next) {
    if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) {
      continue;
    }
    std::u16string surface = FromUtf8(std::string_view(node->surface, node->length)).value_or(u"");
    std::vector<std::string_view> fields = Fields(node->feature ? node->feature : "");
    if (fields.size() > kReadingField && fields[kReadingField] != "*") {
      reading += KatakanaToHiragana(FromUtf8(fields[kReadingField]).value_or(u""));
    } else if (HasKanji(surface)) {
      return {};  // a kanji the dictionary cannot read: no half reading
    } else {
      reading += KatakanaToHiragana(surface);
    }
  }
  return reading;
#else
  return {};
#endif
}

}  // namespace wordkit::language

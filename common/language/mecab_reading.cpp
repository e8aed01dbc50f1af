// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/mecab_reading.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/kana_text.h"
#include "core/morpheme_reading.h"
#include "core/utf.h"

#if WORDKIT_HAVE_MECAB
#include <mecab.h>

#include "language/shared_library.h"
#endif

namespace wordkit::language {

struct MecabReading::Analysis {
  std::u16string reading;
  std::u16string pronunciation;
};

namespace {

// The features of a UniDic entry that the readings use; an unknown word has only the first six.
constexpr std::size_t kPartOfSpeech = 0;        // 名詞, 接頭辞, 動詞 ...
constexpr std::size_t kPartOfSpeechDetail = 1;  // 普通名詞, 固有名詞, 数詞 ...
constexpr std::size_t kPartOfSpeechKind = 2;    // 人名, 地名 ...
constexpr std::size_t kPartOfSpeechName = 3;    // 姓, 名
constexpr std::size_t kInflectionForm = 5;      // cForm: 連用形-一般 ...
constexpr std::size_t kPronunciationField = 9;  // pron: トーキョー, ワ for the particle は
constexpr std::size_t kOrigin = 12;             // goshu: 和, 漢, 混, 固, 外 ...
constexpr std::size_t kInitialChangeType = 13;  // iType: ヒ混合 where the first sound may change
constexpr std::size_t kInitialForm = 14;        // iForm: 基本形, 濁音形, 半濁音形
constexpr std::size_t kFinalChangeType = 15;    // fType: チ促 where the last sound may change
constexpr std::size_t kFinalForm = 16;          // fForm: 基本形, 促音形
constexpr std::size_t kKanaField = 20;  // kana: the reading as written, トウキョウ, ハ
constexpr std::size_t kFieldCount = 21;
// Where the forms of one word are told apart (its ends changed or not), for UniDic 2.2 and later.
constexpr std::size_t kFormBase = 23;  // formBase: the form with no end changed, イチ for イッ
constexpr std::size_t kLemmaId = 28;   // the same for every form of one word
constexpr std::size_t kFormFieldCount = 29;
// UniDic's cost-factor (in its dicrc): a word's cost is its weight in the dictionary's model
// times this, so that this much is one unit of the model's log-likelihood.
constexpr long kCostFactor = 700;

// The analyses looked at for offers, and for a pronunciation that is to match a reading.
constexpr int kOfferPaths = 10;
constexpr int kMatchPaths = 30;
constexpr std::size_t kMostOffers = 3;

// The features, split at the commas outside double quotes.
std::vector<std::string_view> Fields(std::string_view csv) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i <= csv.size(); ++i) {
    if (i < csv.size() && csv[i] == '"') {
      quoted = !quoted;
    } else if (i == csv.size() || (csv[i] == ',' && !quoted)) {
      fields.push_back(csv.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

std::u16string KanaOf(std::string_view field) {
  return field == "*" ? std::u16string() : KatakanaToHiragana(FromUtf8(field).value_or(u""));
}

bool IsUtf8(const char* charset) {
  std::string name(charset ? charset : "");
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name == "utf-8" || name == "utf8";
}

}  // namespace

#if WORDKIT_HAVE_MECAB
// The library's functions that the reading uses, from libmecab.so.2 opened on the first word.
struct MecabReading::Tagger {
  SharedLibrary library{"libmecab.so.2"};
  decltype(&mecab_model_new) newModel = library.Find<decltype(mecab_model_new)>("mecab_model_new");
  decltype(&mecab_model_dictionary_info) dictionaryInfo =
      library.Find<decltype(mecab_model_dictionary_info)>("mecab_model_dictionary_info");
  decltype(&mecab_model_new_tagger) newTagger =
      library.Find<decltype(mecab_model_new_tagger)>("mecab_model_new_tagger");
  decltype(&mecab_model_new_lattice) newLattice =
      library.Find<decltype(mecab_model_new_lattice)>("mecab_model_new_lattice");
  decltype(&mecab_lattice_set_sentence2) setSentence =
      library.Find<decltype(mecab_lattice_set_sentence2)>("mecab_lattice_set_sentence2");
  decltype(&mecab_lattice_set_request_type) setRequestType =
      library.Find<decltype(mecab_lattice_set_request_type)>("mecab_lattice_set_request_type");
  decltype(&mecab_parse_lattice) parse =
      library.Find<decltype(mecab_parse_lattice)>("mecab_parse_lattice");
  decltype(&mecab_lattice_get_bos_node) bos =
      library.Find<decltype(mecab_lattice_get_bos_node)>("mecab_lattice_get_bos_node");
  decltype(&mecab_lattice_get_begin_nodes) beginNodes =
      library.Find<decltype(mecab_lattice_get_begin_nodes)>("mecab_lattice_get_begin_nodes");
  decltype(&mecab_lattice_get_sentence) sentence =
      library.Find<decltype(mecab_lattice_get_sentence)>("mecab_lattice_get_sentence");
  decltype(&mecab_lattice_next) next =
      library.Find<decltype(mecab_lattice_next)>("mecab_lattice_next");
  decltype(&mecab_lattice_destroy) destroyLattice =
      library.Find<decltype(mecab_lattice_destroy)>("mecab_lattice_destroy");
  decltype(&mecab_destroy) destroyTagger = library.Find<decltype(mecab_destroy)>("mecab_destroy");
  decltype(&mecab_model_destroy) destroyModel =
      library.Find<decltype(mecab_model_destroy)>("mecab_model_destroy");
  mecab_model_t* model = nullptr;
  mecab_t* tagger = nullptr;
  mecab_lattice_t* lattice = nullptr;

  bool Complete() const {
    return newModel && dictionaryInfo && newTagger && newLattice && setSentence && setRequestType &&
           parse && bos && beginNodes && sentence && next && destroyLattice && destroyTagger &&
           destroyModel;
  }
  // The dictionary in that folder, and nothing of the system's or the user's MeCab settings
  // (an empty settings file); false when it cannot be loaded or is not UTF-8.
  bool Open(const std::string& folder) {
    if (!Complete()) {
      return false;
    }
    std::string arguments[] = {"wordkit", "-r", "/dev/null", "-d", folder};
    char* argv[std::size(arguments)];
    for (std::size_t i = 0; i < std::size(arguments); ++i) {
      argv[i] = arguments[i].data();
    }
    model = newModel(static_cast<int>(std::size(argv)), argv);
    if (!model) {
      return false;
    }
    const mecab_dictionary_info_t* info = dictionaryInfo(model);
    if (!info || !IsUtf8(info->charset)) {
      return false;
    }
    tagger = newTagger(model);
    lattice = tagger ? newLattice(model) : nullptr;
    return lattice != nullptr;
  }
  ~Tagger() {
    if (lattice) {
      destroyLattice(lattice);
    }
    if (tagger) {
      destroyTagger(tagger);
    }
    if (model) {
      destroyModel(model);
    }
  }
};

namespace {

// The cost of one analysis: its words' costs and those of the joins between them.
long PathCost(const mecab_node_t* bos) {
  long cost = 0;
  for (const mecab_node_t* node = bos->next; node; node = node->next) {
    cost += node->wcost;
    for (const mecab_path_t* path = node->lpath; path; path = path->lnext) {
      if (path->lnode == node->prev) {
        cost += path->cost;
        break;
      }
    }
  }
  return cost;
}

WordOrigin OriginOf(std::string_view goshu) {
  if (goshu == "和") {
    return WordOrigin::kNative;
  }
  return goshu == "漢" ? WordOrigin::kSinoJapanese : WordOrigin::kMixedOrOther;
}

WordPart PartOf(const std::vector<std::string_view>& fields) {
  const std::string_view part = fields[kPartOfSpeech];
  const std::string_view detail = fields[kPartOfSpeechDetail];
  if (part == "名詞") {
    if (detail == "普通名詞") {
      return WordPart::kCommonNoun;
    }
    if (detail == "固有名詞") {
      return fields[kPartOfSpeechKind] == "人名" && fields[kPartOfSpeechName] == "名"
                 ? WordPart::kGivenName
                 : WordPart::kProperNoun;
    }
    return WordPart::kOther;  // numerals, and the nouns that only follow others (こと, ため)
  }
  if (part == "接頭辞") {
    return WordPart::kPrefix;
  }
  if (part == "接尾辞") {
    return WordPart::kSuffix;
  }
  if (part == "動詞" || part == "形容詞" || part == "形状詞") {
    return WordPart::kInflectingStem;
  }
  return WordPart::kOther;
}

bool Unchanged(std::string_view form) {
  return form == "*" || form == "基本形";
}

MorphemeForm FormOf(const std::vector<std::string_view>& fields) {
  return {KanaOf(fields[kKanaField]), KanaOf(fields[kPronunciationField])};
}

// The dictionary's forms of the word that the node is, from the other nodes of the lattice that
// are the same word in the same form at the same place: its plain, voiced, p and small-っ forms
// (of 一 イチ: イッ, not the other form イツ of 統一).
void AddForms(Morpheme& morpheme, const std::vector<std::string_view>& fields,
              const mecab_node_t* node, const mecab_node_t* sameStart) {
  if (fields.size() < kFormFieldCount ||
      (fields[kInitialChangeType] == "*" && fields[kFinalChangeType] == "*")) {
    return;  // a word whose ends never change
  }
  long plainCost = 0, voicedCost = 0;
  for (const mecab_node_t* other = sameStart; other; other = other->bnext) {
    if (other->length != node->length || other->stat == MECAB_UNK_NODE || !other->feature) {
      continue;
    }
    const std::vector<std::string_view> its = Fields(other->feature);
    if (its.size() < kFormFieldCount || its[kLemmaId] != fields[kLemmaId] ||
        its[kFormBase] != fields[kFormBase] || its[kInflectionForm] != fields[kInflectionForm]) {
      continue;
    }
    const std::string_view initial = its[kInitialForm];
    const std::string_view final = its[kFinalForm];
    MorphemeForm* slot = nullptr;
    if (Unchanged(initial) && Unchanged(final)) {
      slot = &morpheme.plain;
    } else if (initial == "濁音形" && Unchanged(final)) {
      slot = &morpheme.voiced;
    } else if (initial == "半濁音形" && Unchanged(final)) {
      slot = &morpheme.semivoiced;
    } else if (Unchanged(initial) && final == "促音形") {
      slot = &morpheme.geminated;
    }
    if (slot && slot->reading.empty()) {
      *slot = FormOf(its);
      if (slot == &morpheme.plain) {
        plainCost = other->wcost;
      } else if (slot == &morpheme.voiced) {
        voicedCost = other->wcost;
      }
    }
  }
  morpheme.voicedAsLikely = !morpheme.plain.reading.empty() && !morpheme.voiced.reading.empty() &&
                            voicedCost - plainCost < kCostFactor;
}

// The lattice's nodes that start at a byte of its sentence.
using NodesStartingAt = std::function<const mecab_node_t*(std::size_t)>;

std::vector<Morpheme> MorphemesOf(const mecab_node_t* bos, const char* sentence,
                                  const NodesStartingAt& startingAt) {
  std::vector<Morpheme> morphemes;
  for (const mecab_node_t* node = bos->next; node && node->stat != MECAB_EOS_NODE;
       node = node->next) {
    Morpheme morpheme;
    morpheme.surface = FromUtf8(std::string_view(node->surface, node->length)).value_or(u"");
    const std::vector<std::string_view> fields = Fields(node->feature ? node->feature : "");
    if (node->stat != MECAB_UNK_NODE && fields.size() >= kFieldCount) {
      const MorphemeForm form = FormOf(fields);
      morpheme.reading = form.reading;
      morpheme.pronunciation = form.pronunciation;
      morpheme.numeral = fields[kPartOfSpeech] == "名詞" && fields[kPartOfSpeechDetail] == "数詞";
      morpheme.origin = OriginOf(fields[kOrigin]);
      morpheme.part = PartOf(fields);
      AddForms(morpheme, fields, node,
               startingAt(static_cast<std::size_t>(node->surface - sentence)));
    }
    // UniDic reads 日本 ニッポン first, as its newspapers and broadcasts do; a learner says
    // にほん (日本語 にほんご), which it has as the other reading.
    if (morpheme.surface == u"日本" && morpheme.reading == u"にっぽん") {
      morpheme.reading = morpheme.pronunciation = u"にほん";
    }
    if (morpheme.reading.empty() && !HasKanji(morpheme.surface)) {
      morpheme.reading = KatakanaToHiragana(morpheme.surface);  // kana, Latin letters, marks
      morpheme.pronunciation = morpheme.reading;
    }
    morphemes.push_back(std::move(morpheme));
  }
  return morphemes;
}

}  // namespace
#else  // built without MeCab: never made
struct MecabReading::Tagger {
  bool Open(const std::string&) { return false; }
};
#endif

MecabReading::MecabReading(std::string dictionaryFolder, long offerMargin)
    : folder_(std::move(dictionaryFolder)), margin_(offerMargin) {}
MecabReading::~MecabReading() = default;

bool MecabReading::Available() {
  if (!tried_) {
    tried_ = true;
    auto tagger = std::make_unique<Tagger>();
    if (tagger->Open(folder_)) {
      tagger_ = std::move(tagger);
    }
  }
  return tagger_ != nullptr;
}

std::vector<MecabReading::Analysis> MecabReading::Analyse(std::u16string_view text, long margin) {
  std::vector<Analysis> analyses;
#if WORDKIT_HAVE_MECAB
  if (text.empty() || !Available()) {
    return analyses;
  }
  Tagger& t = *tagger_;
  const std::string utf8 = ToUtf8(text);
  t.setRequestType(t.lattice, MECAB_NBEST);
  t.setSentence(t.lattice, utf8.data(), utf8.size());
  if (!t.parse(t.tagger, t.lattice)) {
    return analyses;
  }
  const int paths = margin == std::numeric_limits<long>::max() ? kMatchPaths : kOfferPaths;
  struct Found {
    long cost;
    PathReading path;
    bool unlikely;
  };
  std::vector<Found> found;
  const NodesStartingAt startingAt = [&t](std::size_t at) { return t.beginNodes(t.lattice, at); };
  for (int i = 0; i < paths; ++i) {
    const mecab_node_t* bos = t.bos(t.lattice);
    if (!bos) {
      break;
    }
    const long cost = PathCost(bos);
    if (!found.empty() && cost - found.front().cost > margin) {
      break;
    }
    const std::vector<Morpheme> morphemes = MorphemesOf(bos, t.sentence(t.lattice), startingAt);
    PathReading path = ReadPath(morphemes);
    if (!path.readings.empty()) {
      found.push_back({cost, std::move(path), IsUnlikelyAnalysis(morphemes)});
    }
    if (!t.next(t.lattice)) {
      break;
    }
  }
  std::stable_partition(found.begin(), found.end(), [](const Found& f) { return !f.unlikely; });
  for (const Found& f : found) {
    for (std::size_t k = 0; k < f.path.readings.size(); ++k) {
      const std::u16string& reading = f.path.readings[k];
      if (std::none_of(analyses.begin(), analyses.end(),
                       [&](const Analysis& a) { return a.reading == reading; })) {
        analyses.push_back(
            {reading, k == 0 ? f.path.pronunciation : LongVowelMarks(f.path.readings[k])});
      }
    }
  }
#else
  (void)text;
  (void)margin;
#endif
  return analyses;
}

std::vector<std::u16string> MecabReading::OfferReadings(std::u16string_view word) {
  std::vector<std::u16string> readings;
  if (!HasKanji(word)) {
    return readings;
  }
  for (Analysis& analysis : Analyse(word, margin_)) {
    if (readings.size() < kMostOffers) {
      readings.push_back(std::move(analysis.reading));
    }
  }
  return readings;
}

std::u16string MecabReading::Pronunciation(std::u16string_view word, std::u16string_view kana) {
  const std::u16string hiragana = KatakanaToHiragana(kana);
  constexpr long kAnyCost = std::numeric_limits<long>::max();
  if (HasKanji(word)) {
    const std::vector<Analysis> analyses = Analyse(word, kAnyCost);
    for (const Analysis& analysis : analyses) {
      if (hiragana.empty() || analysis.reading == hiragana) {
        return analysis.pronunciation;
      }
    }
  }
  if (hiragana.empty()) {
    return std::u16string(word);
  }
  // Kana alone: an analysis that reads them as they are written says how.
  for (const Analysis& analysis : Analyse(hiragana, kAnyCost)) {
    if (analysis.reading == hiragana) {
      return analysis.pronunciation;
    }
  }
  return std::u16string(kana);
}

}  // namespace wordkit::language

// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Debian's MeCab dictionaries reads words as SKK's large dictionary (skkdic) does, and
// how the kit's readings do: on the sample the agreement test draws (5,000 words of two jōyō
// kanji or more), the share whose dictionary's first analysis, or one of its first three
// readings, agrees. The dictionaries as they are, without the kit's counting rules.
//   dictionary_agreement [FOLDER CHARSET KANA_FIELD]...
#include <iconv.h>
#include <mecab.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/kana_text.h"
#include "core/utf.h"
#include "language/mecab_reading.h"
#include "tests/support/skk_words.h"

namespace {

using namespace wordkit;

std::string Converted(const std::string& text, const char* to, const char* from) {
  if (std::string(to) == from) {
    return text;
  }
  iconv_t converter = iconv_open(to, from);
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  char* at = out.data();
  std::size_t inLeft = text.size(), outLeft = out.size();
  iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
}

std::string Field(const std::string& csv, std::size_t index) {
  std::size_t start = 0;
  bool quoted = false;
  std::size_t field = 0;
  for (std::size_t i = 0; i <= csv.size(); ++i) {
    if (i < csv.size() && csv[i] == '"') {
      quoted = !quoted;
    } else if (i == csv.size() || (csv[i] == ',' && !quoted)) {
      if (field++ == index) {
        return csv.substr(start, i - start);
      }
      start = i + 1;
    }
  }
  return "";
}

struct Share {
  double first = 0, any = 0;
};

// The dictionary's own readings: the kana field of each word of its likeliest analyses.
Share RawAgreement(const std::vector<std::u16string>& sample,
                   const std::map<std::u16string, std::set<std::u16string>>& words,
                   const std::string& folder, const char* charset, std::size_t kanaField) {
  std::string arguments = "-r /dev/null -d " + folder;
  mecab_model_t* model = mecab_model_new2(arguments.c_str());
  if (!model) {
    return {-1, -1};
  }
  mecab_t* tagger = mecab_model_new_tagger(model);
  mecab_lattice_t* lattice = mecab_model_new_lattice(model);
  std::size_t first = 0, any = 0;
  for (const std::u16string& word : sample) {
    const std::string text = Converted(ToUtf8(word), charset, "UTF-8");
    mecab_lattice_set_request_type(lattice, MECAB_NBEST);
    mecab_lattice_set_sentence(lattice, text.c_str());
    mecab_parse_lattice(tagger, lattice);
    std::vector<std::u16string> readings;
    for (int path = 0; path < 12 && readings.size() < 3; ++path) {
      std::u16string reading;
      for (const mecab_node_t* node = mecab_lattice_get_bos_node(lattice)->next;
           node && node->stat != MECAB_EOS_NODE; node = node->next) {
        const std::string kana = Field(Converted(node->feature, "UTF-8", charset), kanaField);
        reading += KatakanaToHiragana(FromUtf8(kana == "*" ? "?" : kana).value_or(u"?"));
      }
      if (std::find(readings.begin(), readings.end(), reading) == readings.end()) {
        readings.push_back(reading);
      }
      if (!mecab_lattice_next(lattice)) {
        break;
      }
    }
    const std::set<std::u16string>& known = words.at(word);
    first += !readings.empty() && known.count(readings.front());
    any += std::any_of(readings.begin(), readings.end(),
                       [&](const std::u16string& r) { return known.count(r) > 0; });
  }
  mecab_lattice_destroy(lattice);
  mecab_destroy(tagger);
  mecab_model_destroy(model);
  return {100.0 * double(first) / double(sample.size()),
          100.0 * double(any) / double(sample.size())};
}

}  // namespace

int main(int argc, char** argv) {
  const std::set<char32_t> joyo = test_support::JoyoKanji();
  const auto words = test_support::SkkJoyoWords(joyo);
  const std::vector<std::u16string> sample = test_support::DrawWords(words, 5000, 29);
  std::printf("%zu words of two jōyō kanji or more in SKK-JISYO.L; %zu drawn\n", words.size(),
              sample.size());
  std::vector<std::vector<std::string>> dictionaries = {
      {"/var/lib/mecab/dic/ipadic-utf8", "UTF-8", "7"},
      {"/var/lib/mecab/dic/naist-jdic-eucjp", "EUC-JP", "7"},
      {language::MecabReading::kDictionaryFolder, "UTF-8", "20"}};
  if (argc > 1) {
    dictionaries.clear();
    for (int i = 1; i + 2 < argc; i += 3) {
      dictionaries.push_back({argv[i], argv[i + 1], argv[i + 2]});
    }
  }
  for (const auto& d : dictionaries) {
    const Share share = RawAgreement(sample, words, d[0], d[1].c_str(), std::stoul(d[2]));
    if (share.first < 0) {
      std::printf("%-45s not installed\n", d[0].c_str());
    } else {
      std::printf("%-45s first %5.1f %%  any of three %5.1f %%\n", d[0].c_str(), share.first,
                  share.any);
    }
  }
  language::MecabReading kit;
  std::size_t first = 0, any = 0;
  for (const std::u16string& word : sample) {
    const std::vector<std::u16string> offers = kit.OfferReadings(word);
    const std::set<std::u16string>& known = words.at(word);
    first += !offers.empty() && known.count(offers.front());
    any += std::any_of(offers.begin(), offers.end(),
                       [&](const std::u16string& r) { return known.count(r) > 0; });
  }
  std::printf("%-45s first %5.1f %%  any of three %5.1f %%\n", "the kit's offers (UniDic)",
              100.0 * double(first) / double(sample.size()),
              100.0 * double(any) / double(sample.size()));
}

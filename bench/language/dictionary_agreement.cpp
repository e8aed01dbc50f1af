// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Debian's MeCab dictionaries reads words as SKK's large dictionary (skkdic) does, and
// how the kit's readings do: on two samples of 5,000 words of two jōyō kanji or more (the one the
// kit's joining rules were tuned on, which the agreement test holds, and one drawn with another
// seed from the other words), the share whose dictionary's first analysis, or one of its first
// three readings, agrees. The dictionaries as they are, without the kit's counting and joining
// rules.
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

// The dictionary's own readings: the kana field of each word of its likeliest analyses.
class RawReadings {
 public:
  RawReadings(const std::string& folder, std::string charset, std::size_t kanaField)
      : charset_(std::move(charset)), kanaField_(kanaField) {
    const std::string arguments = "-r /dev/null -d " + folder;
    model_ = mecab_model_new2(arguments.c_str());
    if (model_) {
      tagger_ = mecab_model_new_tagger(model_);
      lattice_ = mecab_model_new_lattice(model_);
    }
  }
  ~RawReadings() {
    if (model_) {
      mecab_lattice_destroy(lattice_);
      mecab_destroy(tagger_);
      mecab_model_destroy(model_);
    }
  }
  bool Installed() const { return model_ != nullptr; }

  std::vector<std::u16string> operator()(const std::u16string& word) {
    const char* charset = charset_.c_str();
    const std::string text = Converted(ToUtf8(word), charset, "UTF-8");
    mecab_lattice_set_request_type(lattice_, MECAB_NBEST);
    mecab_lattice_set_sentence(lattice_, text.c_str());
    mecab_parse_lattice(tagger_, lattice_);
    std::vector<std::u16string> readings;
    for (int path = 0; path < 12 && readings.size() < 3; ++path) {
      std::u16string reading;
      for (const mecab_node_t* node = mecab_lattice_get_bos_node(lattice_)->next;
           node && node->stat != MECAB_EOS_NODE; node = node->next) {
        const std::string kana = Field(Converted(node->feature, "UTF-8", charset), kanaField_);
        reading += KatakanaToHiragana(FromUtf8(kana == "*" ? "?" : kana).value_or(u"?"));
      }
      if (std::find(readings.begin(), readings.end(), reading) == readings.end()) {
        readings.push_back(reading);
      }
      if (!mecab_lattice_next(lattice_)) {
        break;
      }
    }
    return readings;
  }

 private:
  std::string charset_;
  std::size_t kanaField_;
  mecab_model_t* model_ = nullptr;
  mecab_t* tagger_ = nullptr;
  mecab_lattice_t* lattice_ = nullptr;
};

void Print(const char* what, const test_support::Agreement& agreement) {
  std::printf("  %-43s first %5.1f %%  any of three %5.1f %%\n", what, agreement.FirstShare(),
              agreement.AnyShare());
}

}  // namespace

int main(int argc, char** argv) {
  const std::set<char32_t> joyo = test_support::JoyoKanji();
  const auto words = test_support::SkkJoyoWords(joyo);
  struct Sample {
    const char* name;
    std::vector<std::u16string> words;
  };
  const Sample samples[] = {
      {"the sample the readings were tuned on (the agreement test's)",
       test_support::TuningSample(words)},
      {"a sample they were not tuned on (another seed, none of the first's words)",
       test_support::HeldOutSample(words)}};
  std::printf("%zu words of two jōyō kanji or more in SKK-JISYO.L\n", words.size());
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
  language::MecabReading kit;
  for (const Sample& sample : samples) {
    std::printf("%zu words drawn, %s:\n", sample.words.size(), sample.name);
    for (const auto& d : dictionaries) {
      RawReadings raw(d[0], d[1], std::stoul(d[2]));
      if (!raw.Installed()) {
        std::printf("  %-43s not installed\n", d[0].c_str());
        continue;
      }
      Print(d[0].c_str(), test_support::AgreementOf(sample.words, words, raw));
    }
    Print("the kit's offers (UniDic)",
          test_support::AgreementOf(sample.words, words, [&](const std::u16string& word) {
            return kit.OfferReadings(word);
          }));
  }
}

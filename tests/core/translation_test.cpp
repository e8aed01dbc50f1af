// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup of texts in gettext catalogues that msgfmt built from tests/data/translation, and
// the choice of the catalogue from the locale's variables.
#include "core/translation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace wordkit {
namespace {

// Checks the lookup of translated texts, the filling of their numbered arguments and the choice of
// languages from the environment. The catalogue in use is shared by the whole process:
// UseMessageCatalogue replaces it from raw bytes, and Tr and TrPlural read it. Catalogue returns
// an empty string for a file it cannot open, which UseMessageCatalogue refuses, so a missing test
// file stops the test at its ASSERT.
std::string Catalogue(const char* name) {
  std::ifstream in(std::string(WORDKIT_TEST_CATALOGUES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Translation : public testing::Test {
 protected:
  // Without this, a later test in the same process would still see the last catalogue's
  // translations.
  void TearDown() override { UseNoMessageCatalogue(); }
};

TEST_F(Translation, WithoutACatalogueTextsShowAsWritten) {
  EXPECT_STREQ(Tr("the word is empty"), "the word is empty");
  EXPECT_STREQ(TrPlural("%1 field", "%1 fields", 1), "%1 field");
  // Without a catalogue only a count of 1 takes the singular, so 0 gets the plural. TrPlural picks
  // a form and leaves %1 for Filled.
  EXPECT_STREQ(TrPlural("%1 field", "%1 fields", 0), "%1 fields");
}

// msgfmt writes the machine's byte order unless told; both orders are read.
TEST_F(Translation, LooksTextsUpInEitherByteOrder) {
  for (const char* name : {"two-forms-little.mo", "two-forms-big.mo"}) {
    ASSERT_TRUE(UseMessageCatalogue(Catalogue(name))) << name;
    EXPECT_STREQ(Tr("the word is empty"), "das Wort ist leer") << name;
    EXPECT_STREQ(Tr("a text it lacks"), "a text it lacks") << name;
    EXPECT_STREQ(Tr("not translated yet"), "not translated yet") << name;
    EXPECT_STREQ(TrPlural("%1 field", "%1 fields", 1), "%1 Feld") << name;
    EXPECT_STREQ(TrPlural("%1 field", "%1 fields", 2), "%1 Felder") << name;
    // This plural text has no translation to give, so the written forms and their rule for 2
    // apply.
    EXPECT_STREQ(TrPlural("%1 line", "%1 lines", 2), "%1 lines") << name;
  }
}

TEST_F(Translation, OneFormServesEveryCount) {
  ASSERT_TRUE(UseMessageCatalogue(Catalogue("one-form.mo")));
  for (unsigned long count : {0ul, 1ul, 2ul, 100ul}) {
    EXPECT_STREQ(TrPlural("%1 field", "%1 fields", count), "필드 %1개") << count;
  }
}

TEST_F(Translation, FillsArgumentsWhereTheTranslationPutsThem) {
  ASSERT_TRUE(UseMessageCatalogue(Catalogue("two-forms-little.mo")));
  // Arguments go by number, not by place: this translation puts %2 before %1.
  EXPECT_EQ(Filled(Tr("line %1: %2"), {"3", "invalid UTF-8"}), "invalid UTF-8 (Zeile 3)");
  // A number beyond the arguments given stays as text.
  EXPECT_EQ(Filled("%1 of %3", {"a", "b"}), "a of %3");
  // Text brought in by an argument is not searched again, so its %2 survives, and a percent sign
  // without a number stays.
  EXPECT_EQ(Filled("100% %1", {"%2"}), "100% %2");
}

// A broken or foreign file in the locale folder leaves the catalogue in use as it was, and a
// text handed out by the one before stays readable after a change.
TEST_F(Translation, RefusesWhatIsNoUtf8Catalogue) {
  ASSERT_TRUE(UseMessageCatalogue(Catalogue("one-form.mo")));
  const char* earlier = Tr("the word is empty");
  const std::string good = Catalogue("two-forms-little.mo");
  std::string latin = good;
  // Both names are 13 bytes long, so the offsets stored in the file still hold and only the
  // character set is wrong.
  latin.replace(latin.find("charset=UTF-8"), 13, "charset=ASCII");
  std::string wrongMagic = good;
  wrongMagic[0] = 'x';
  EXPECT_FALSE(UseMessageCatalogue(""));
  EXPECT_FALSE(UseMessageCatalogue(latin));
  EXPECT_FALSE(UseMessageCatalogue(wrongMagic));
  // Tries every shorter prefix, down to the empty one, so a file cut at any byte must be refused.
  for (std::size_t size = 0; size < good.size(); ++size) {
    EXPECT_FALSE(UseMessageCatalogue(good.substr(0, size))) << size << " bytes";
  }
  EXPECT_STREQ(Tr("the word is empty"), "단어가 비어 있습니다");
  ASSERT_TRUE(UseMessageCatalogue(good));
  // The pointer was taken before the change of catalogue, so the old texts must not be freed when
  // a new one comes into use.
  EXPECT_STREQ(earlier, "단어가 비어 있습니다");
}

TEST(MessageLanguages, ChoosesAsGettextDoes) {
  struct Case {
    const char* name;
    LocaleEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    std::vector<std::string> languages;
  };
  // The first one set of LC_ALL, LC_MESSAGES and LANG decides the locale. LANGUAGE is then
  // preferred, unless the locale is unset or plain C, while C.UTF-8 still lets it count. A name
  // with a country is followed by its bare language, as ko_KR by ko.
  const Case cases[] = {
      {"nothing set", {"", "", "", ""}, {}},
      {"LANG", {"", "", "", "ko_KR.UTF-8"}, {"ko_KR", "ko"}},
      {"LANG without its character set", {"", "", "", "ko_KR"}, {"ko_KR", "ko"}},
      {"LANG with a modifier", {"", "", "", "ko_KR.utf8@hangul"}, {"ko_KR", "ko"}},
      {"the C locale", {"", "", "", "C"}, {}},
      {"POSIX", {"", "", "", "POSIX"}, {}},
      {"C.UTF-8", {"", "", "", "C.UTF-8"}, {}},
      {"LC_MESSAGES over LANG", {"", "", "ko_KR.UTF-8", "en_US.UTF-8"}, {"ko_KR", "ko"}},
      {"LC_ALL over both", {"", "C.UTF-8", "ko_KR.UTF-8", "ko_KR.UTF-8"}, {}},
      {"LANGUAGE's list in a locale", {"fr:ko_KR", "", "", "en_US.UTF-8"}, {"fr", "ko_KR", "ko"}},
      {"LANGUAGE in C.UTF-8", {"ko", "", "", "C.UTF-8"}, {"ko"}},
      {"LANGUAGE in the C locale", {"ko", "", "", "C"}, {}},
      {"LANGUAGE without a locale", {"ko", "", "", ""}, {}},
      {"empty entries of LANGUAGE", {":ko::", "", "", "en_US.UTF-8"}, {"ko"}},
      {"a character set other than UTF-8", {"", "", "", "ko_KR.EUC-KR"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageLanguages(c.environment), c.languages) << c.name;
  }
}

}  // namespace
}  // namespace wordkit

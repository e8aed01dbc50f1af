// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dictionary_address.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wordkit {
namespace {

TEST(DictionaryAddress, StartPageAndLookUps) {
  const std::string base = "http://127.0.0.1:8080";
  EXPECT_EQ(DictionaryStartAddress(base), "http://127.0.0.1:8080/small.naver?where=index");
  EXPECT_EQ(DictionaryLookupAddress(base, u"食べる"),
            "http://127.0.0.1:8080/small.naver?query=%E9%A3%9F%E3%81%B9%E3%82%8B");
  EXPECT_EQ(DictionaryLookupAddress(base, u"a&b#c=d e+f/?"),
            "http://127.0.0.1:8080/small.naver?query=a%26b%23c%3Dd%20e%2Bf%2F%3F");
  EXPECT_EQ(DictionaryLookupAddress(base, u""), "http://127.0.0.1:8080/small.naver?query=");
}

TEST(DictionaryAddress, BaseComesFromTheEnvironment) {
  unsetenv(kDictionaryBaseVariable);
  EXPECT_EQ(DictionaryBaseUrl(), "http://jpdic.naver.com");
  setenv(kDictionaryBaseVariable, "http://localhost:9/", 1);
  EXPECT_EQ(DictionaryBaseUrl(), "http://localhost:9");
  unsetenv(kDictionaryBaseVariable);
}

}  // namespace
}  // namespace wordkit

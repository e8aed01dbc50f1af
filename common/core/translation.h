// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Texts a user reads, in the language of the message catalogue in use: gettext's catalogues
// (po/*.po, built into LOCALE/LANG/LC_MESSAGES/wordkit.mo). A text marked with Tr, TrNoop or
// TrPlural is found by xgettext (po/update-catalogues) and looked up here; while no catalogue is in
// use, or it lacks the text, the text shows as written, in English.
namespace wordkit {

// The text in the catalogue's language.
const char* Tr(const char* text);

// Marks a text for the catalogue where it is written, as in a table, to be looked up with Tr
// where it is used.
constexpr const char* TrNoop(const char* text) {
  return text;
}

// The form of a text that counts `count` things.
const char* TrPlural(const char* singular, const char* plural, unsigned long count);

// `pattern` with %1 to %9 replaced by the arguments in order; a translation may move them.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The catalogue for the whole process from now on: the bytes of a .mo file with UTF-8 texts.
// False, and nothing changes, when the bytes are no such catalogue. Texts handed out before
// stay valid.
bool UseMessageCatalogue(std::string bytes);

// Back to the texts as written.
void UseNoMessageCatalogue();

// What the environment says about the language of messages.
struct LocaleEnvironment {
  std::string language;  // LANGUAGE: a list of languages, best first, split by ':'
  std::string all;       // LC_ALL
  std::string messages;  // LC_MESSAGES
  std::string lang;      // LANG
};

// The names of the catalogues to look for, best first, chosen as gettext chooses them: the
// messages' locale is LC_ALL, else LC_MESSAGES, else LANG; "C", "POSIX" or none wants the texts
// as written; otherwise LANGUAGE's list when it is set, else the locale; each name is tried
// whole (ko_KR) and then by its language alone (ko). A locale whose character set is not
// UTF-8 gets the texts as written, which are ASCII: the catalogues are UTF-8.
std::vector<std::string> MessageLanguages(const LocaleEnvironment& environment);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/locale_messages.h"

#include <clocale>
#include <cstdlib>
#include <string>

#include "core/translation.h"
#include "files/message_catalogue.h"

namespace wordkit::wordnote {

// Sets the C library's character and message locale from the environment, then picks the kit's own
// messages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order, passing an unset variable
// as empty text.
void UseTheLocalesLanguage() {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  };
  UseKitMessages(MessageLanguages({variable("LANGUAGE"), variable("LC_ALL"),
                                   variable("LC_MESSAGES"), variable("LANG")}),
                 RunningProgramFolder());
}

}  // namespace wordkit::wordnote

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/shown_text.h"

namespace wordkit {

// What the editor tells of the other programs that write its note file.

inline constexpr std::u16string_view kMergedStatus =
    u"다른 프로그램이 저장한 단어를 함께 불러와서 저장했습니다.";
inline constexpr std::u16string_view kReloadedStatus =
    u"다른 프로그램이 파일을 바꿔서 단어장을 다시 읽었습니다.";
inline constexpr std::u16string_view kFileChangedCaption = u"단어장 파일이 바뀌었습니다";

// The save found the writers' lock held for the whole wait: by another writer, or by a program
// that may only read the book (`byReader`), which no writer of the kit is.
inline std::u16string LockBusyMessage(std::u16string_view path, bool byReader = false) {
  return (byReader
              ? u"파일을 읽기만 할 수 있는 다른 프로그램(다른 사용자의 프로그램일 수 있습니다)이 "
                u"'" +
                    ShownInMessage(path) + u"' 파일을 잠그고 있어서 지금은 저장하지 못했습니다."
              : u"다른 프로그램이 '" + ShownInMessage(path) +
                    u"' 파일에 저장하고 있어서 지금은 저장하지 못했습니다.") +
         u"\n\n바뀐 내용은 화면의 단어장에 있고, 다음에 단어를 바꾸거나 Note Save로 저장하면 "
         u"파일에 함께 저장됩니다.";
}

inline std::u16string FileGoneMessage(std::u16string_view path) {
  return u"'" + ShownInMessage(path) +
         u"' 파일이 없어졌습니다(지워졌거나 이름이 바뀌었습니다)."
         u"\n\n단어장을 저장할 곳을 골라 주세요.";
}

inline std::u16string UnsavedChangesQuestion(std::u16string_view path) {
  return u"다른 프로그램이 '" + ShownInMessage(path) +
         u"' 파일을 바꿨습니다. 이 단어장에는 저장하지 못한 변경이 있습니다."
         u"\n\n예: 저장하지 못한 변경을 파일의 단어장에 합쳐서 저장합니다."
         u"\n아니요: 파일의 단어장을 읽고, 저장하지 못한 변경은 버립니다.";
}

}  // namespace wordkit

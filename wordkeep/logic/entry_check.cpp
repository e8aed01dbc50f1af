// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/entry_check.h"

#include <array>
#include <utility>

namespace wordkit {

std::optional<std::u16string> UnstorableEntryMessage(std::u16string_view word,
                                                     std::u16string_view yomigana,
                                                     std::u16string_view meaning) {
  const std::array<std::pair<std::u16string_view, std::u16string_view>, 3> fields{{
      {u"단어", word},
      {u"요미가나", yomigana},
      {u"뜻", meaning},
  }};
  for (const auto& [name, text] : fields) {
    if (text.find_first_of(u";\r\n") != std::u16string_view::npos) {
      return std::u16string(name) +
             u"에 ';' 기호나 줄바꿈이 들어 있어 노트 파일에 저장할 수 없습니다.\n"
             u"그 글자를 빼고 다시 입력하세요.";
    }
  }
  return std::nullopt;
}

}  // namespace wordkit

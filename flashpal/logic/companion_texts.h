// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wordkit {

// The companion's own texts and the exit codes that go with its failures.

// The pictures, named without a folder: they are looked up in the companion's working folder.
inline constexpr std::u16string_view kCharacterPictureFile = u"backpic.png";
inline constexpr std::u16string_view kBubblePictureFile = u"talk.png";

inline constexpr std::u16string_view kCharacterPictureMissingMessage =
    u"케릭터 그림 로드 실패\nbackpic.png 파일을 실행파일과 같은곳에\n넣어주세요";
inline constexpr std::u16string_view kBubblePictureMissingMessage =
    u"말풍선 그림 로드 실패\ntalk.png 파일을 실행파일과 같은곳에\n넣어주세요";

// Shown when the note file is empty; it names notebook.note whichever file was given.
inline constexpr std::u16string_view kNoDictionaryFileMessage =
    u"사전파일이 없습니다.\nnotebook.note 파일을 실행파일과 같은곳에\n넣어주세요";

// The tip of the notification-area icon.
inline constexpr std::u16string_view kTrayTip = u"일어 한자 학습";

// The login start item of the menu, and what is shown when its entry cannot be written or removed.
inline constexpr std::u16string_view kStartAtLoginItem = u"로그인할 때 시작";
inline constexpr std::u16string_view kLoginStartFailedMessage =
    u"로그인할 때 시작하는 설정을 바꾸지 못했습니다.\n~/.config/autostart 폴더에 쓸 수 있는지 "
    u"확인해 주세요.";
inline constexpr std::u16string_view kLoginStartPathRefusedMessage =
    u"이 프로그램이 있는 경로에 줄 바꿈 같은 제어 문자가 있어서(또는 UTF-8이 아니어서) 로그인할 때 "
    u"시작하는 항목에 적을 수 없습니다.\n그런 문자가 없는 폴더에 프로그램을 두고 다시 해 주세요.";

// The items that speak the word and show its Sino-Korean readings.
inline constexpr std::u16string_view kSpeakWordItem = u"단어 읽어주기";
inline constexpr std::u16string_view kSpeakEachWordItem = u"새 단어마다 읽어주기";
inline constexpr std::u16string_view kShowHanjaItem = u"한자음 보기";

// Exit codes: the exit command and a missing picture end with 1; a note file that cannot be
// opened with 0, an empty one with 1.
inline constexpr int kQuitCodeExitCommand = 1;
inline constexpr int kQuitCodePictureMissing = 1;
inline constexpr int kQuitCodeCannotOpenNote = 0;
inline constexpr int kQuitCodeEmptyNote = 1;

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/file_error.h"

#include <cerrno>
#include <string>

#include "core/note_file_bytes.h"
#include "core/shown_text.h"

namespace wordkit {

FileProblem ProblemOfSystemError(int systemError, FileProblem otherwise) {
  switch (systemError) {
    case ENOENT:
    case ENOTDIR:
      return FileProblem::NotFound;
    case EACCES:
    case EPERM:
      return FileProblem::AccessDenied;
    case EBUSY:
    case ETXTBSY:
      return FileProblem::InUse;
    case ENOSPC:
    case EDQUOT:
      return FileProblem::DiskFull;
    case EISDIR:
      return FileProblem::IsFolder;
    case ENAMETOOLONG:
      return FileProblem::NameTooLong;
    case EROFS:
      return FileProblem::ReadOnlyDisk;
    default:
      return otherwise;
  }
}

std::u16string KoreanSystemReason(int systemError) {
  switch (systemError) {
    case ENOENT:
      return u"그런 파일이나 폴더가 없습니다";
    case ENOTDIR:
      return u"경로 중간의 이름이 폴더가 아닙니다";
    case EACCES:
      return u"권한이 없습니다";
    case EPERM:
      return u"허용되지 않는 작업입니다";
    case EBUSY:
    case ETXTBSY:
      return u"다른 프로그램이 사용하고 있습니다";
    case ENOSPC:
      return u"디스크에 남은 공간이 없습니다";
    case EDQUOT:
      return u"디스크 사용 한도를 넘었습니다";
    case EFBIG:
      return u"파일이 허용된 크기보다 큽니다";
    case EISDIR:
      return u"폴더입니다";
    case ENAMETOOLONG:
      return u"파일 이름이 너무 깁니다";
    case EROFS:
      return u"읽기 전용 파일 시스템입니다";
    case ELOOP:
      return u"심볼릭 링크가 너무 많이 이어집니다";
    default:
      return {};
  }
}

namespace {

std::u16string LargestBookText() {
  std::u16string text;
  for (char c : std::to_string(kLargestNoteFileMiB)) {
    text += static_cast<char16_t>(c);
  }
  return text + u" MiB";
}

std::u16string FolderOf(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u'/');
  if (slash == std::u16string::npos) {
    return u".";
  }
  return slash == 0 ? u"/" : path.substr(0, slash);
}

}  // namespace

std::u16string DescribeFileError(const FileError& error) {
  std::u16string text = u"'" + ShownInMessage(error.path) + u"' ";
  switch (error.problem) {
    case FileProblem::NotFound:
      text += u"파일을 찾을 수 없습니다.";
      break;
    case FileProblem::AccessDenied:
      text += u"파일에 접근할 권한이 없습니다.";
      break;
    case FileProblem::InUse:
      text += u"파일을 다른 프로그램이 사용하고 있습니다.";
      break;
    case FileProblem::BadName:
      text += u"파일 이름이 올바르지 않습니다.";
      break;
    case FileProblem::DiskFull:
      text += u"디스크가 가득 차서 파일을 쓰지 못했습니다.";
      break;
    case FileProblem::IsFolder:
      text += u"파일이 아니라 폴더입니다. 단어장 파일을 고르세요.";
      break;
    case FileProblem::NameTooLong:
      text += u"파일 이름이나 경로가 너무 길어서 열 수 없습니다.";
      break;
    case FileProblem::ReadOnlyDisk:
      text += u"읽기 전용 디스크에 있어서 파일을 쓸 수 없습니다.";
      break;
    case FileProblem::NotAFile:
      text += u"보통 파일이 아닙니다(장치, FIFO 또는 소켓). 단어장은 보통 파일만 열고 저장합니다.";
      break;
    case FileProblem::TooLarge:
      text += u"파일이 너무 커서 읽을 수 없습니다. 단어장 파일은 " + LargestBookText() +
              u"까지 읽습니다.";
      break;
    case FileProblem::ReadOnlyFile:
      text += u"파일이 읽기 전용이라서(쓰기 권한 없음) 저장할 수 없습니다.";
      break;
    case FileProblem::FolderNotWritable:
      text += u"파일을 저장하지 못했습니다. 파일이 있는 폴더 '" +
              ShownInMessage(FolderOf(error.path)) +
              u"'에 쓸 권한이 없습니다(저장할 때는 같은 폴더에 새 파일을 만들어 바꿉니다).";
      break;
    case FileProblem::BeingWritten:
      text +=
          u"파일을 다른 프로그램이 쓰고 있는 중이어서(읽는 동안 바뀌었거나 마지막 줄이 "
          u"끝나지 않았습니다) 읽지 않았습니다.";
      break;
    case FileProblem::Other:
      text += u"파일을 읽거나 쓰지 못했습니다.";
      break;
  }
  std::u16string reason = KoreanSystemReason(error.systemError);
  if (reason.empty()) {
    reason = ShownInMessage(error.detail);
  }
  if (!reason.empty()) {
    text += u"\n(" + reason + u")";
  }
  return text;
}

}  // namespace wordkit

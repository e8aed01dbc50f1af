#include "seams/file_error.h"

namespace wordkit {

std::u16string DescribeFileError(const FileError& error) {
  std::u16string text = u"'" + error.path + u"' ";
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
      text += u"파일을 쓰는 중에 디스크가 가득 찼습니다.";
      break;
    case FileProblem::NotAFile:
      text += u"보통 파일이 아닙니다(장치, FIFO 또는 소켓). 단어장은 보통 파일만 엽니다.";
      break;
    case FileProblem::TooLarge:
      text += u"파일이 너무 커서 이 컴퓨터의 메모리로는 읽을 수 없습니다.";
      break;
    case FileProblem::Other:
      text += u"파일을 읽거나 쓰지 못했습니다.";
      break;
  }
  if (!error.detail.empty()) {
    text += u"\n(" + error.detail + u")";
  }
  return text;
}

}  // namespace wordkit

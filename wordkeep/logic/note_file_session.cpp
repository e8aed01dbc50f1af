// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/note_file_session.h"

#include <memory>
#include <string>

#include "core/note_codec.h"
#include "core/shown_text.h"

namespace wordkit {
namespace {

constexpr int kMostBackups = 999;

std::u16string Decimal(std::size_t number) {
  std::u16string digits;
  for (char c : std::to_string(number)) {
    digits += static_cast<char16_t>(c);
  }
  return digits;
}

std::u16string FlawText(const NoteFileFinding& finding) {
  const std::u16string line = Decimal(finding.line) + u"번째 줄";
  switch (finding.flaw) {
    case NoteFileFlaw::NoByteOrderMark:
      return u"단어장 파일의 맨 앞에 있어야 할 UTF-16 표시(BOM)가 없습니다.";
    case NoteFileFlaw::OddLength:
      return u"파일 길이가 홀수 바이트여서 마지막 1바이트를 읽지 않았습니다.";
    case NoteFileFlaw::LineFeedWithoutReturn:
      return line + u"이 CR 없이 LF로만 끝나서 다음 줄과 한 단어로 읽었습니다.";
    case NoteFileFlaw::LineWithoutSeparator:
      return line + u"에 ';'가 없어서 빈 단어로 읽었습니다.";
    case NoteFileFlaw::NulCharacter:
      return line + u"에 NUL 문자가 있습니다.";
    case NoteFileFlaw::LoneSurrogate:
      break;
  }
  return line + u"에 짝이 없는 UTF-16 문자(서로게이트)가 있습니다.";
}

FileDialogRequest SaveRequest() {
  FileDialogRequest request;
  request.defaultExtension = u"note";
  request.initialName = u"*.note";
  return request;
}

}  // namespace

std::u16string AutoSaveFailureMessage(const FileError& error) {
  return DescribeFileError(error) +
         u"\n\n바뀐 내용은 화면의 단어장에만 있고 파일에는 저장되지 않았습니다."
         u"\n다른 이름으로 저장(Note Save)하면 잃지 않습니다.";
}

std::u16string MisreadFileMessage(std::u16string_view path, const NoteFileFindings& findings) {
  std::u16string text = u"'" + ShownInMessage(path) +
                        u"' 파일은 단어장 파일 형식과 맞지 않아 일부를 제대로 읽지 못했을 수 "
                        u"있습니다.";
  for (const NoteFileFinding& finding : findings.found) {
    text += u"\n- " + FlawText(finding);
  }
  text += u"\n\n이 파일에 처음 저장하기 전에 원래 파일을 '" + ShownInMessage(BackupName(path, 1)) +
          u"'(이미 있으면 번호를 붙인 이름)으로 보관합니다.";
  return text;
}

std::u16string BackupName(std::u16string_view path, int n) {
  std::u16string name(path);
  if (n > 1) {
    name += u"." + Decimal(static_cast<std::size_t>(n));
  }
  return name + u".bak";
}

NoteFileSession::NoteFileSession(Prompts& prompts, NoteFileAccess& files, BookLoadRunner& loads,
                                 BookVersions& versions)
    : prompts_(prompts), files_(files), loads_(loads), versions_(versions) {}

std::optional<NoteFileSession::Loaded> NoteFileSession::Load(std::u16string_view path,
                                                             WordBook& book,
                                                             const FileDialogRequest& dialog,
                                                             const FirstRows& firstRows) {
  Loaded loaded{std::u16string(path), path.empty()};
  if (loaded.chosenInDialog) {
    std::optional<std::u16string> chosen = prompts_.AskOpenPath(dialog);
    if (!chosen) {
      return std::nullopt;
    }
    loaded.path = std::move(*chosen);
  }
  // Read and decoded into a book of its own: the windows go on showing the one they have.
  FileRead read;
  WordBook fresh;
  NoteFileFindings findings;
  bool readWhole = false;
  {
    const LoadUnderWay underWay(loading_);
    loads_.Run(loaded.path, [&] {
      read = files_.ReadAll(loaded.path);
      if (!read.bytes) {
        return;
      }
      readWhole = true;
      const bool settled = IsSettled(read);
      // The book keeps the file's bytes as its records' storage rather than a copy of them.
      auto bytes = std::make_shared<const NoteFileBytes>(std::move(*read.bytes));
      read.bytes.reset();
      if (firstRows.rows > 0 && firstRows.told) {
        auto first = std::make_unique<WordBook>();
        DecodeNoteFile(NoteFileHead(bytes->Bytes(), firstRows.rows), *first);
        firstRows.told(std::move(first));
      }
      if (settled) {
        versions_.Seen(loaded.path, bytes->Bytes());
      }
      findings = DecodeNoteFile(std::move(bytes), fresh);
    });
  }
  if (!readWhole) {
    prompts_.ReportFileError(read.error);
    return std::nullopt;
  }
  path_ = loaded.path;
  stamp_ = read.stamp;
  unsaved_.clear();
  auto replaced = std::make_shared<WordBook>();
  book.Rebuild([&](WordBook& filled) {
    *replaced = std::move(filled);
    filled = std::move(fresh);
  });
  loads_.LetGo(std::move(replaced));
  misread_.clear();
  if (!findings.Clean()) {
    misread_ = loaded.path;
    prompts_.ShowMessage(MisreadFileMessage(loaded.path, findings));
  }
  return loaded;
}

bool NoteFileSession::KeepOriginal() {
  for (int n = 1; n <= kMostBackups; ++n) {
    const std::u16string name = BackupName(misread_, n);
    FileCopy copy = files_.CopyToNewFile(misread_, name);
    if (copy.result == FileCopy::Result::NameTaken) {
      continue;
    }
    if (copy.result == FileCopy::Result::Failed) {
      prompts_.ShowMessage(u"원래 파일을 보관하지 못해서 '" + ShownInMessage(misread_) +
                           u"' 파일에 저장하지 않았습니다.\n" + DescribeFileError(copy.error) +
                           u"\n\n바뀐 내용은 화면의 단어장에만 있습니다. 다른 이름으로 "
                           u"저장(Note Save)하면 잃지 않습니다.");
      return false;
    }
    prompts_.ShowMessage(u"저장하기 전에 원래 파일을 '" + ShownInMessage(name) +
                         u"'에 보관했습니다.");
    misread_.clear();
    return true;
  }
  prompts_.ShowMessage(u"원래 파일을 보관할 이름이 남아 있지 않아서 '" + ShownInMessage(misread_) +
                       u"' 파일에 저장하지 않았습니다. 같은 폴더의 .bak 파일을 정리해 주세요.");
  return false;
}

std::u16string NoteFileSession::ChooseNewBookPath() {
  std::optional<std::u16string> chosen = prompts_.AskSavePath(SaveRequest());
  StartNewBook(chosen ? std::move(*chosen) : std::u16string());
  return path_;
}

void NoteFileSession::StartNewBook(std::u16string path) {
  path_ = std::move(path);
  stamp_.reset();
  unsaved_.clear();
}

}  // namespace wordkit

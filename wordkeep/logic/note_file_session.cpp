#include "wordkeep/logic/note_file_session.h"

#include "core/note_codec.h"

namespace wordkit {
namespace {

FileDialogRequest OpenRequest() {
  return FileDialogRequest{};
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

NoteFileSession::NoteFileSession(Prompts& prompts, NoteFileAccess& files)
    : prompts_(prompts), files_(files) {}

std::optional<NoteFileSession::Loaded> NoteFileSession::Load(std::u16string_view path,
                                                             WordBook& book) {
  Loaded loaded{std::u16string(path), path.empty()};
  if (loaded.chosenInDialog) {
    std::optional<std::u16string> chosen = prompts_.AskOpenPath(OpenRequest());
    if (!chosen) {
      return std::nullopt;
    }
    loaded.path = std::move(*chosen);
  }
  FileRead read = files_.ReadAll(loaded.path);
  if (!read.bytes) {
    prompts_.ReportFileError(read.error);
    return std::nullopt;
  }
  path_ = loaded.path;
  book.Rebuild([&read](WordBook& filled) { DecodeNoteFile(*read.bytes, filled); });
  return loaded;
}

NoteFileSession::SaveOutcome NoteFileSession::Save(std::u16string_view path, const WordBook& book) {
  SaveOutcome outcome{SaveResult::Cancelled, std::u16string(path), path.empty()};
  if (outcome.chosenInDialog) {
    std::optional<std::u16string> chosen = prompts_.AskSavePath(SaveRequest());
    if (!chosen) {
      return outcome;
    }
    outcome.path = std::move(*chosen);
  }
  if (std::optional<FileError> error = files_.WriteAll(outcome.path, EncodeNoteFile(book))) {
    if (outcome.chosenInDialog) {
      prompts_.ReportFileError(*error);
    } else {
      prompts_.ShowMessage(AutoSaveFailureMessage(*error));
    }
    outcome.result = SaveResult::Failed;
    return outcome;
  }
  if (outcome.chosenInDialog) {
    path_ = outcome.path;
  }
  outcome.result = SaveResult::Saved;
  return outcome;
}

void NoteFileSession::ChooseNewBookPath() {
  std::optional<std::u16string> chosen = prompts_.AskSavePath(SaveRequest());
  path_ = chosen ? std::move(*chosen) : std::u16string();
}

}  // namespace wordkit

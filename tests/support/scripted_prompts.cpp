#include "tests/support/scripted_prompts.h"

namespace wordkit::testing {
namespace {

template <typename T>
T Next(std::deque<T>& answers, T unscripted) {
  if (answers.empty()) {
    return unscripted;
  }
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

void ScriptedPrompts::Record(PromptEvent event) {
  events_.push_back(event);
  if (whilePrompting) {
    whilePrompting(events_.back());
  }
}

std::vector<PromptEvent::Kind> ScriptedPrompts::Kinds() const {
  std::vector<PromptEvent::Kind> kinds;
  for (const PromptEvent& event : events_) {
    kinds.push_back(event.kind);
  }
  return kinds;
}

std::vector<std::u16string> ScriptedPrompts::Messages() const {
  std::vector<std::u16string> texts;
  for (const PromptEvent& event : events_) {
    if (event.kind == PromptEvent::Kind::Message || event.kind == PromptEvent::Kind::FileError) {
      texts.push_back(event.text);
    }
  }
  return texts;
}

void ScriptedPrompts::ShowMessage(std::u16string_view text) {
  Record({PromptEvent::Kind::Message, std::u16string(text), {}, {}});
}

bool ScriptedPrompts::AskYesNo(std::u16string_view text, std::u16string_view caption) {
  Record({PromptEvent::Kind::YesNo, std::u16string(text), std::u16string(caption), {}});
  return Next(yesNo_, false);
}

std::optional<std::u16string> ScriptedPrompts::AskOpenPath(const FileDialogRequest& request) {
  Record({PromptEvent::Kind::OpenDialog, {}, {}, request});
  return Next<std::optional<std::u16string>>(open_, std::nullopt);
}

std::optional<std::u16string> ScriptedPrompts::AskSavePath(const FileDialogRequest& request) {
  Record({PromptEvent::Kind::SaveDialog, {}, {}, request});
  return Next<std::optional<std::u16string>>(save_, std::nullopt);
}

void ScriptedPrompts::ReportFileError(const FileError& error) {
  Record({PromptEvent::Kind::FileError, DescribeFileError(error), {}, {}});
}

}  // namespace wordkit::testing

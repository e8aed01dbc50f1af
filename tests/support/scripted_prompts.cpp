// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace wordkit::test_support {
namespace {

template <typename T>
T Next(std::deque<T>& answers, T unscripted, const char* what) {
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected " << what << ": no answer was scripted for it";
    return unscripted;
  }
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

void ScriptedPrompts::Record(PromptEvent event) {
  events_.push_back(std::move(event));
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

std::vector<PromptEvent> ScriptedPrompts::OfKind(PromptEvent::Kind kind) const {
  std::vector<PromptEvent> found;
  for (const PromptEvent& event : events_) {
    if (event.kind == kind) {
      found.push_back(event);
    }
  }
  return found;
}

void ScriptedPrompts::ShowMessage(std::u16string_view text) {
  Record({PromptEvent::Kind::Message, std::u16string(text), {}, {}, {}});
}

bool ScriptedPrompts::AskYesNo(std::u16string_view text, std::u16string_view caption) {
  Record({PromptEvent::Kind::YesNo, std::u16string(text), std::u16string(caption), {}, {}});
  return Next(yesNo_, false, "yes/no question");
}

Answer ScriptedPrompts::AskYesNoCancel(std::u16string_view text, std::u16string_view caption) {
  Record({PromptEvent::Kind::YesNoCancel, std::u16string(text), std::u16string(caption), {}, {}});
  return Next(yesNoCancel_, Answer::Cancel, "yes/no/cancel question");
}

std::optional<std::u16string> ScriptedPrompts::AskOpenPath(const FileDialogRequest& request) {
  Record({PromptEvent::Kind::OpenDialog, {}, {}, request, {}});
  return Next<std::optional<std::u16string>>(open_, std::nullopt, "open dialog");
}

std::optional<std::u16string> ScriptedPrompts::AskSavePath(const FileDialogRequest& request) {
  Record({PromptEvent::Kind::SaveDialog, {}, {}, request, {}});
  return Next<std::optional<std::u16string>>(save_, std::nullopt, "save dialog");
}

std::optional<ChosenFile> ScriptedPrompts::AskFileAndKind(const FileDialogRequest& request,
                                                          bool saving) {
  std::optional<std::u16string> path = saving ? AskSavePath(request) : AskOpenPath(request);
  std::size_t kind = request.filterIndex;
  if (!kinds_.empty()) {
    kind = kinds_.front();
    kinds_.pop_front();
  }
  if (!path) {
    return std::nullopt;
  }
  return ChosenFile{std::move(*path), kind};
}

void ScriptedPrompts::ReportFileError(const FileError& error) {
  Record({PromptEvent::Kind::FileError, DescribeFileError(error), {}, {}, error});
}

}  // namespace wordkit::test_support

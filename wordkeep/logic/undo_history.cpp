// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/undo_history.h"

#include "wordkeep/logic/status_texts.h"

#include <string>
#include <utility>

namespace wordkit {
namespace {

constexpr std::size_t kLongestWordShown = 20;

// A long word is cut short in the menu.
std::u16string Shown(std::u16string_view text) {
  if (text.size() <= kLongestWordShown) {
    return std::u16string(text);
  }
  std::size_t cut = kLongestWordShown;
  if (text[cut - 1] >= 0xD800 && text[cut - 1] < 0xDC00) {
    --cut;  // not half a character
  }
  return std::u16string(text.substr(0, cut)) + u"…";
}

std::u16string FileName(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u'/');
  return Shown(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string WithLabel(std::u16string_view name, const UndoStep* step) {
  return step == nullptr ? std::u16string(name) : std::u16string(name) + u": " + step->label;
}

}  // namespace

void UndoHistory::Record(UndoStep step) {
  undo_.push_back(std::move(step));
  redo_.clear();
}

void UndoHistory::Undone(std::vector<BookChange> makeAgain) {
  UndoStep step = std::move(undo_.back());
  undo_.pop_back();
  step.changes = std::move(makeAgain);
  redo_.push_back(std::move(step));
}

void UndoHistory::Redone(std::vector<BookChange> takeBack) {
  UndoStep step = std::move(redo_.back());
  redo_.pop_back();
  step.changes = std::move(takeBack);
  undo_.push_back(std::move(step));
}

std::u16string UndoHistory::UndoText() const {
  return WithLabel(u"실행 취소", NextUndo());
}

std::u16string UndoHistory::RedoText() const {
  return WithLabel(u"다시 실행", NextRedo());
}

std::u16string UndoneStatus(std::u16string_view label) {
  return u"실행 취소했습니다: " + std::u16string(label);
}

std::u16string RedoneStatus(std::u16string_view label) {
  return u"다시 실행했습니다: " + std::u16string(label);
}

std::u16string AddLabel(std::u16string_view word) {
  return Shown(word) + u" 추가";
}

std::u16string ModifyLabel(std::u16string_view word) {
  return Shown(word) + u" 수정";
}

std::u16string DeleteLabel(std::u16string_view word) {
  return Shown(word) + u" 삭제";
}

std::u16string NewBookLabel() {
  return u"새 단어장";
}

std::u16string OpenLabel(std::u16string_view path) {
  return FileName(path) + u" 열기";
}

std::u16string PasteLabel(std::size_t words) {
  return DecimalText(words) + u"단어 붙여넣기";
}

std::u16string CutLabel(std::size_t words) {
  return DecimalText(words) + u"단어 잘라내기";
}

std::u16string ImportLabel(std::u16string_view path) {
  return FileName(path) + u" 가져오기";
}

}  // namespace wordkit

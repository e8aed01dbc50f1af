// SPDX-License-Identifier: GPL-3.0-or-later
// One machine's editor in the sync test, without its windows: the editor's logic over the real
// note files, merge bases and trash, driven by lines on standard input, one reply a line.
//   open PATH             loads the book, then offers the conflict copies beside it
//   add WORD READING MEANING, modify WORD READING MEANING, delete WORD   (fields split by tabs)
//   follow                takes in what another program saved, then offers the copies
//   words                 the book, a line a word: word TAB reading TAB meaning TAB count
// Every question is answered 예 and told as "asked: TEXT", every message as "said: TEXT"; a
// merge as "merged N"; each reply ends with "done".
#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/utf.h"
#include "files/state_folder.h"
#include "seams/state_book_versions.h"
#include "ui/qt_note_file_access.h"
#include "wordkeep/logic/copy_merge.h"
#include "wordkeep/logic/entry_editor.h"
#include "wordkeep/logic/note_file_session.h"

namespace wordkit {
namespace {

class AnsweringPrompts final : public Prompts {
 public:
  void ShowMessage(std::u16string_view text) override { Tell("said", text); }
  bool AskYesNo(std::u16string_view text, std::u16string_view) override {
    Tell("asked", text);
    return true;
  }
  Answer AskYesNoCancel(std::u16string_view text, std::u16string_view) override {
    Tell("asked", text);
    return Answer::Yes;
  }
  std::optional<std::u16string> AskOpenPath(const FileDialogRequest&) override {
    Tell("said", u"(an open dialog)");
    return std::nullopt;
  }
  std::optional<std::u16string> AskSavePath(const FileDialogRequest&) override {
    Tell("said", u"(a save dialog)");
    return std::nullopt;
  }
  void ReportFileError(const FileError& error) override { Tell("said", DescribeFileError(error)); }

 private:
  static void Tell(const char* what, std::u16string_view text) {
    std::string line = ToUtf8(text);
    for (char& c : line) {
      c = c == '\n' ? ' ' : c;
    }
    std::cout << what << ": " << line << "\n";
  }
};

class NoDisplay final : public EntryEditDisplay {
 public:
  void ClearEntry() override {}
  void ShowWordCount() override {}
};

std::vector<std::u16string> Fields(const std::string& rest) {
  std::vector<std::u16string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = rest.find('\t', start);
    fields.push_back(FromUtf8(rest.substr(start, tab - start)).value_or(u""));
    if (tab == std::string::npos) {
      return fields;
    }
    start = tab + 1;
  }
}

int Run() {
  AnsweringPrompts prompts;
  QtNoteFileAccess files;
  StateBookVersions versions(KitStateFolder());
  NoteFileSession session(prompts, files, LoadOnTheSpot(), versions);
  WordBook book;
  NoDisplay display;
  EntryEditor editor(book, session, prompts, display);
  CopyMerger merger(versions, prompts);
  const auto offer = [&] {
    if (const std::optional<CopyMergeDone> done = merger.Offer(editor, session, book)) {
      std::cout << "merged " << done->copies << "\n";
    }
  };
  for (std::string line; std::getline(std::cin, line);) {
    const std::size_t blank = line.find(' ');
    const std::string command = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    const std::vector<std::u16string> fields = Fields(rest);
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : u""; };
    if (command == "open") {
      std::cout << (session.Load(field(0), book) ? "opened" : "not opened") << "\n";
      offer();
    } else if (command == "add" || command == "modify") {
      const EntryEdit edit = command == "add" ? editor.Add(field(0), field(1), field(2))
                                              : editor.Modify(field(0), field(1), field(2));
      std::cout << (edit.saved == NoteFileSession::SaveResult::Saved ? "saved" : "not saved")
                << "\n";
    } else if (command == "delete") {
      const EntryEdit edit = editor.Delete(field(0));
      std::cout << (edit.saved == NoteFileSession::SaveResult::Saved ? "saved" : "not saved")
                << "\n";
    } else if (command == "follow") {
      session.Follow(book);
      offer();
    } else if (command == "words") {
      for (const WordEntryView entry : book) {
        std::cout << ToUtf8(entry.word) << "\t" << ToUtf8(entry.yomigana) << "\t"
                  << ToUtf8(entry.meaning) << "\t" << entry.repeatCount << "\n";
      }
    } else {
      std::cout << "unknown command\n";
    }
    std::cout << "done" << std::endl;
  }
  return 0;
}

}  // namespace
}  // namespace wordkit

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  return wordkit::Run();
}

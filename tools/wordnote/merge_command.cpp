// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/merge_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/book_merge.h"
#include "core/note_codec.h"
#include "core/translation.h"
#include "core/utf.h"
#include "files/file_identity.h"
#include "files/merge_base.h"
#include "files/state_folder.h"
#include "files/trash.h"
#include "files/write_lock.h"
#include "wordnote/file_access.h"

namespace wordkit::wordnote {
namespace {

// The book is read whole into memory, and so is each copy, with the books made of them.
constexpr unsigned kMergeMemoryPerByte = 4;

// One entry as the report lines show it: word (reading, meaning).
std::string Shown(const WordEntry& entry) {
  return ToUtf8(entry.word) + " (" + ToUtf8(entry.yomigana) + ", " + ToUtf8(entry.meaning) + ")";
}

// One run of the merge. Run reads the book, the copies and the base, merges them in memory, writes
// the book through Write and only then moves the copies to the trash, so a failure up to and
// including the write leaves every copy where it was.
class Merge {
 public:
  Merge(const Invocation& invocation, const Console& console)
      : invocation_(invocation),
        console_(console),
        book_(invocation.input),
        place_(PlaceOfMergeBase(book_, KitStateFolder())) {}

  int Run() {
    // The writers' lock for the whole read, merge and write: an editor's save of the book
    // comes before or after, and then takes in what this wrote.
    std::optional<WriteLock> lock;
    // A dry run returns before Write, so it leaves lock empty and does not fail because another
    // program holds the book.
    if (!invocation_.dryRun) {
      auto taken = LockForWriting(book_);
      if (const auto* refused = std::get_if<WriteLockFailure>(&taken)) {
        Report(book_, refused->busy ? Tr("another program is writing it; try again")
                                    : Filled(Tr("cannot lock it for writing: %1"),
                                             {std::strerror(refused->error)}));
        return kBadInput;
      }
      lock.emplace(std::move(std::get<WriteLock>(taken)));
    }
    auto read = ReadNoteInput(book_, kMergeMemoryPerByte);
    if (const auto* problem = std::get_if<FileFailure>(&read)) {
      Report(book_, problem->what);
      return kBadInput;
    }
    auto bytes = std::make_shared<const NoteFileBytes>(std::move(std::get<NoteFileBytes>(read)));
    // Checked before decoding: words missing from a half-written book could pass for deletions in
    // the merge.
    if (NoteFileLooksCut(bytes->Bytes())) {
      Report(book_, Tr("looks cut short (another program may be writing it); try again once it "
                       "is done"));
      return kBadInput;
    }
    WordBook book;
    DecodeNoteFile(bytes, book);
    std::vector<WaitingCopy> copies = CopiesToMerge(place_, book);
    // Nothing to merge counts as success, and the book is not rewritten.
    if (copies.empty()) {
      return Print(Filled(Tr("%1: no conflict copy brings anything to merge"), {book_}) + "\n");
    }
    WordBook base;
    // A base may be missing. MergeCopies then gets a null pointer instead of an empty book, which
    // keeps "no base" apart from "a base without words".
    std::optional<NoteFileBytes> baseBytes = ReadMergeBase(place_);
    if (baseBytes) {
      DecodeNoteFile(std::make_shared<const NoteFileBytes>(std::move(*baseBytes)), base);
    }
    // Both lists follow the order of copies: sides goes into the merge, contents is kept with the
    // new base by KeepMergedBook.
    std::vector<MergeSide> sides;
    std::vector<std::uint64_t> contents;
    for (const WaitingCopy& copy : copies) {
      sides.push_back({copy.book, copy.identity.modifiedNs});
      contents.push_back(copy.content);
    }
    const CopiesMerge merge =
        MergeCopies(baseBytes ? &base : nullptr, {book, IdentityOfPath(book_).modifiedNs}, sides);
    std::string report =
        Filled(invocation_.dryRun
                   ? TrPlural("%1: %2 conflict copy would be merged",
                              "%1: %2 conflict copies would be merged", copies.size())
                   : TrPlural("%1: %2 conflict copy merged", "%1: %2 conflict copies merged",
                              copies.size()),
               {book_, std::to_string(copies.size())}) +
        "\n";
    for (const WaitingCopy& copy : copies) {
      report += Filled(Tr("from: %1"), {copy.path}) + "\n";
    }
    // The report is built before anything is written, so a dry run prints the same changes as the
    // real merge; only the heading differs.
    report += Lines(merge.report);
    if (invocation_.dryRun) {
      return Print(report);
    }
    if (!Write(merge.book, contents)) {
      return kBadInput;
    }
    // The book is written by now, and what follows touches only the copies and the output, so
    // other writers need not wait for it.
    lock.reset();
    int status = kDone;
    for (const WaitingCopy& copy : copies) {
      if (invocation_.keep) {
        report += Filled(Tr("kept: %1"), {copy.path}) + "\n";
      } else if (const int error = MoveToTrash(copy.path); error != 0) {
        Report(copy.path,
               Filled(Tr("cannot move it to the trash, so it stays: %1"), {std::strerror(error)}));
        // The merge stands and the remaining copies are still tried; the exit status alone
        // remembers the failure.
        status = kBadInput;
      } else {
        report += Filled(Tr("moved to the trash: %1"), {copy.path}) + "\n";
      }
    }
    // A failed print makes the status bad although the book is already merged. When the print
    // works, a copy that could not be moved still decides.
    return Print(report) == kDone ? status : kBadInput;
  }

 private:
  static std::string Lines(const BookMergeReport& report) {
    std::string lines;
    for (const WordEntry& entry : report.added) {
      lines += Filled(Tr("added: %1"), {Shown(entry)}) + "\n";
    }
    for (const WordEntry& entry : report.changed) {
      lines += Filled(Tr("changed: %1"), {Shown(entry)}) + "\n";
    }
    for (const MergeConflict& conflict : report.changedBothWays) {
      // The conflict is put into an entry just to be shown in the common form; Shown does not look
      // at the last field, so 0 will do.
      const std::string kept = Shown({conflict.word, conflict.yomigana, conflict.meaning, 0});
      lines += (conflict.otherDeleted
                    ? Filled(Tr("changed both ways: %1 is kept; the other side deleted it"), {kept})
                    : Filled(Tr("changed both ways: %1 is kept; the other side had (%2, %3)"),
                             {kept, ToUtf8(conflict.lostYomigana), ToUtf8(conflict.lostMeaning)})) +
               "\n";
    }
    for (const WordEntry& entry : report.deleted) {
      lines += Filled(Tr("deleted: %1"), {Shown(entry)}) + "\n";
    }
    return lines;
  }

  // Replaces the book with the merge, under the lock already held, and keeps it as the base.
  bool Write(const WordBook& merged, const std::vector<std::uint64_t>& contents) {
    // The same parts go to KeepWrittenBook, into the file and to KeepMergedBook, so all three are
    // given identical bytes.
    const NoteFileParts parts(merged);
    KeepWrittenBook(place_, parts.Parts());
    // The true stands where run.cpp passes its force option: the book exists already and is meant
    // to be replaced.
    auto opened = AtomicFile::Open(book_, true);
    if (const auto* problem = std::get_if<FileFailure>(&opened)) {
      Report(book_, problem->what);
      return false;
    }
    AtomicFile& file = *std::get<std::unique_ptr<AtomicFile>>(opened);
    for (std::string_view part : parts.Parts()) {
      file.Write(part);
    }
    // FinishHoldingLock instead of the Finish that run.cpp calls, because Run already holds this
    // book's lock. The loop above looks at no result, so this is where a failed write is asked
    // about.
    auto finished = file.FinishHoldingLock();
    if (const auto* problem = std::get_if<FileFailure>(&finished)) {
      Report(book_, problem->what);
      return false;
    }
    // Only a note: the book is already written, so a base that could not be kept must not turn the
    // merge into a failure.
    if (!KeepMergedBook(place_, parts.Parts(), contents)) {
      Report(book_, Tr("note: the merge base could not be kept; the next merge knows less"));
    }
    return true;
  }

  // The flush belongs to the check: fwrite may only fill the buffer, and a full disk then shows up
  // at fflush.
  int Print(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), console_.out) != text.size() ||
        std::fflush(console_.out) != 0) {
      Report(Tr("standard output"), Filled(Tr("cannot write: %1"), {std::strerror(errno)}));
      return kBadInput;
    }
    return kDone;
  }

  void Report(const std::string& where, const std::string& what) {
    std::fprintf(console_.err, "wordnote: %s: %s\n", where.c_str(), what.c_str());
  }

  const Invocation& invocation_;
  const Console& console_;
  // Has to stay declared before place_, which the constructor computes from it: members are
  // initialised in the order of declaration.
  std::string book_;
  MergeBasePlace place_;
};

}  // namespace

int RunMerge(const Invocation& invocation, const Console& console) {
  return Merge(invocation, console).Run();
}

}  // namespace wordkit::wordnote

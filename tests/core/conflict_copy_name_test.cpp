// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/conflict_copy_name.h"

#include <gtest/gtest.h>

#include <string_view>

namespace wordkit {
namespace {

struct NameCase {
  std::string_view book;
  std::string_view name;
  bool copy;
};

TEST(ConflictCopyNameTest, TellsTheEnginesCopiesOfThisBookFromOtherNames) {
  for (const NameCase& c : {
           // Syncthing, with and without the device of the losing version.
           NameCase{"notebook.note", "notebook.sync-conflict-20270102-093012-ABC2345.note", true},
           {"notebook.note", "notebook.sync-conflict-20270102-093012.note", true},
           {"my.words.note", "my.words.sync-conflict-20270102-093012-ABC2345.note", true},
           // Nextcloud, with and without the user's name.
           {"notebook.note", "notebook (conflicted copy 2027-01-02 093012).note", true},
           {"notebook.note", "notebook (conflicted copy 지민 2027-01-02 093012).note", true},
           // Dropbox, with the counter it adds to a second copy of the day.
           {"notebook.note", "notebook (이름's conflicted copy 2027-01-02).note", true},
           {"notebook.note", "notebook (Jane Doe's conflicted copy 2027-01-02 (1)).note", true},
           {"단어장.note", "단어장 (이름's conflicted copy 2027-01-02).note", true},
           // The book itself, other books and other kinds of copies.
           {"notebook.note", "notebook.note", false},
           {"notebook.note", "notebook2.sync-conflict-20270102-093012-ABC2345.note", false},
           {"notebook.note", "other.sync-conflict-20270102-093012-ABC2345.note", false},
           {"notebook.note", "note.sync-conflict-20270102-093012-ABC2345.note", false},
           {"notebook.note", "notebook.sync-conflict-20270102-093012-ABC2345.note.bak", false},
           {"notebook.note", "notebook.sync-conflict-20270102-093012-ABC2345.tsv", false},
           {"notebook.note", "notebook.note.sync-conflict-20270102-093012-ABC2345", false},
           {"notebook.note", "notebook (copy).note", false},
           {"notebook.note", "notebook (1).note", false},
           {"notebook.note", "notebook.note.bak", false},
           // Near misses of each pattern.
           {"notebook.note", "notebook.sync-conflict-2027012-093012-ABC2345.note", false},
           {"notebook.note", "notebook.sync-conflict-20270102-093012-abc2345.note", false},
           {"notebook.note", "notebook.sync-conflict-20270102-093012-ABC1234.note", false},
           {"notebook.note", "notebook.sync-conflict-20270102-093012-ABC23456.note", false},
           {"notebook.note", "notebook (conflicted copy 2027-01-02).note", false},
           {"notebook.note", "notebook (conflicted copy 2027-01-02 0930).note", false},
           {"notebook.note", "notebook (conflicted copy x2027-01-02 093012).note", false},
           {"notebook.note", "notebook ('s conflicted copy 2027-01-02).note", false},
           {"notebook.note", "notebook (이름's conflicted copy 2027-01-02 (x)).note", false},
           {"notebook.note", "notebook (이름's conflicted copy 2027/01/02).note", false},
           {"notebook.note", "notebook(이름's conflicted copy 2027-01-02).note", false},
           // A book without an extension gets its copies' marks at the end.
           {"words", "words.sync-conflict-20270102-093012-ABC2345", true},
           {"words", "words (conflicted copy 2027-01-02 093012)", true},
       }) {
    EXPECT_EQ(IsConflictCopyName(c.book, c.name), c.copy) << c.book << " / " << c.name;
  }
}

}  // namespace
}  // namespace wordkit

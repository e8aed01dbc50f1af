// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_dialog_filter.h"

#include <gtest/gtest.h>

#include "seams/prompts.h"
#include "tests/support/qt_test_support.h"

namespace wordkit {
namespace {

TEST(FileDialogFilter, BarSeparatedFiltersBecomeQtNameFilters) {
  struct Case {
    std::u16string_view filter;
    QStringList expected;
  };
  const Case cases[] = {
      // The note filter as the user sees it: its text already names the pattern.
      {kNoteFileFilter, {QStringLiteral("노트 파일 (*.note)")}},
      {u"Text|*.txt;*.csv|All files|*||",
       {QStringLiteral("Text (*.txt *.csv)"), QStringLiteral("All files (*)")}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtNameFilters(c.filter), c.expected);
  }
}

}  // namespace
}  // namespace wordkit

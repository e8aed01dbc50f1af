// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_order.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QString>

namespace wordkit {
namespace {

constexpr int kClose = 9;

// A menu from a layout: "-" a separator, "X" the closing item, any other letter an item.
void Fill(QMenu& menu, const QString& layout) {
  for (QChar item : layout) {
    if (item == u'-') {
      menu.addSeparator();
    } else {
      menu.addAction(QString(item))->setData(item == u'X' ? kClose : 1);
    }
  }
}

QString Layout(const QMenu& menu) {
  QString layout;
  for (const QAction* action : menu.actions()) {
    layout += action->isSeparator() ? QStringLiteral("-") : action->text();
  }
  return layout;
}

// What others add after the closing item goes before its group, which keeps its items together
// behind a separator; a separator at the very end goes.
TEST(MenuOrder, TheClosingItemStaysLastWithItsGroup) {
  struct Case {
    const char* layout;
    const char* kept;
  };
  const Case cases[] = {
      {"AB-CX", "AB-CX"},        // already last
      {"A-BX-CD", "A-CD-BX"},    // a group added after the closing one
      {"A-BX-C-D", "A-C-D-BX"},  // two of them keep their separator
      {"A-BXC", "A-C-BX"},       // an item added to the closing group
      {"BX-C", "C-BX"},          // the closing group first
      {"A-X-", "A-X"},           // a separator after it
      {"ABC", "ABC"},            // no closing item
  };
  for (const Case& c : cases) {
    QMenu menu;
    Fill(menu, QString::fromLatin1(c.layout));
    KeepClosingItemLast(menu, kClose);
    EXPECT_EQ(Layout(menu), QString::fromLatin1(c.kept)) << c.layout;
  }
}

}  // namespace
}  // namespace wordkit

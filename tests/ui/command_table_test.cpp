// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_table.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QObject>
#include <QPainter>

#include <array>
#include <vector>

#include "ui/pictures.h"

namespace wordkit {
namespace {

QIcon RedSquare() {
  return DrawnIcon(QSize(4, 4), [](QPainter& painter) { painter.fillRect(0, 0, 4, 4, Qt::red); });
}

TEST(CommandTable, AnEntryBecomesAnActionCarryingItsId) {
  const std::array<CommandEntry, 2> table{{
      {57603,
       u"&Save\tCtrl+S",
       u"Save the book",
       u"Save",
       u"",
       {QKeySequence(Qt::CTRL | Qt::Key_S)}},
      {32794, u"종료", u"", u"", u"no-such-theme-picture", {}},
  }};
  QObject owner;
  for (const CommandEntry& entry : table) {
    QAction* action = MakeCommandAction(entry, CommandPicture(entry, RedSquare()), &owner);
    EXPECT_EQ(action->parent(), &owner);
    EXPECT_EQ(CommandIdOf(*action), entry.id);
    EXPECT_EQ(action->text().toStdU16String(), entry.menuText);
    EXPECT_EQ(action->statusTip().toStdU16String(), entry.prompt);
    EXPECT_EQ(action->shortcuts(), entry.keys);
    // A theme without the named picture falls back to the program's own.
    EXPECT_EQ(action->icon().pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(FindCommand(table, entry.id), &entry);
  }
  EXPECT_EQ(table[0].toolTip, u"Save");
  EXPECT_EQ(FindCommand(table, 1), nullptr);
  QAction separator;
  separator.setSeparator(true);
  EXPECT_EQ(CommandIdOf(separator), 0);
}

TEST(Pictures, DrawnAtEveryDensityAndSize) {
  const QIcon small = RedSquare();
  ASSERT_EQ(small.availableSizes().size(), 2);
  EXPECT_EQ(small.availableSizes()[1], QSize(8, 8));
  std::vector<int> drawnSides;
  const QIcon program = IconAtSizes({48, 16}, [&drawnSides](QPainter& painter, int side) {
    drawnSides.push_back(side);
    painter.fillRect(0, 0, side / 2, side, Qt::blue);
  });
  EXPECT_FALSE(program.isNull());
  EXPECT_EQ(program.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
  EXPECT_TRUE(drawnSides.empty());  // a size is drawn only when it is asked for
  const QImage drawn = program.pixmap(48, 48).toImage();
  EXPECT_EQ(drawn.size(), QSize(48, 48));
  EXPECT_EQ(drawn.pixelColor(10, 40), QColor(Qt::blue));
  EXPECT_EQ(drawn.pixelColor(40, 40).alpha(), 0);  // the rest stays see-through
  // A size between two is the larger one made smaller; each size is drawn once.
  EXPECT_EQ(program.pixmap(24, 24).size(), QSize(24, 24));
  EXPECT_EQ(program.pixmap(16, 16).toImage().pixelColor(7, 15), QColor(Qt::blue));
  EXPECT_EQ(program.pixmap(16, 16).toImage().pixelColor(8, 15).alpha(), 0);
  EXPECT_EQ(drawnSides, (std::vector<int>{48, 16}));
}

}  // namespace
}  // namespace wordkit

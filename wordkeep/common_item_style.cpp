// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/common_item_style.h"

#include <QProxyStyle>
#include <QStyleOptionViewItem>

namespace wordkit {

bool DrawsCommonItems(const QStyle& style) {
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(&style)) {
    return proxy->baseStyle() != nullptr && DrawsCommonItems(*proxy->baseStyle());
  }
  const char* name = style.metaObject()->className();
  return qstrcmp(name, "QFusionStyle") == 0 || qstrcmp(name, "QWindowsStyle") == 0;
}

bool CommonRowPanelIsBare(const QStyleOptionViewItem& cell) {
  return !(cell.state & QStyle::State_Selected) &&
         !(cell.features & QStyleOptionViewItem::Alternate);
}

bool CommonItemPanelIsBare(const QStyleOptionViewItem& cell) {
  return !(cell.state & QStyle::State_Selected) && cell.backgroundBrush.style() == Qt::NoBrush;
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/word_cell_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

#include "wordkeep/common_item_style.h"

namespace wordkit {
namespace {

constexpr Qt::Alignment kCellAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Characters that lay out as one left-to-right line: no controls, invisible or direction
// marks, combining marks or surrogates.
bool IsPlainCharacter(char16_t c) {
  if (c < 0x80) {
    return c >= 0x20 && c < 0x7F;
  }
  const bool inBlocks = (c >= 0xA0 && c <= 0xFF && c != 0xAD)  // Latin-1, not the soft hyphen
                        || (c >= 0x2000 && c <= 0x200A)        // spaces
                        || (c >= 0x2010 && c <= 0x2027)        // dashes, quotes, dots
                        || (c >= 0x202F && c <= 0x205F)        // more punctuation
                        || (c >= 0x3000 && c <= 0x30FF && (c < 0x302A || c > 0x302F) &&
                            c != 0x3099 && c != 0x309A)  // CJK punctuation, kana
                        || (c >= 0x3131 && c <= 0x318E)  // Hangul compatibility jamo
                        || (c >= 0x3400 && c <= 0x4DBF)  // CJK ideographs
                        || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
                        (c >= 0xAC00 && c <= 0xD7A3)      // Hangul syllables
                        || (c >= 0xFF01 && c <= 0xFFEE);  // full- and halfwidth forms
  return inBlocks && QChar::category(c) != QChar::Other_NotAssigned;
}

bool IsPlainText(const QString& text) {
  for (const QChar c : text) {
    if (!IsPlainCharacter(c.unicode())) {
      return false;
    }
  }
  return !text.isEmpty();
}

QPalette::ColorGroup ColorGroupOf(const QStyleOptionViewItem& option) {
  if (!(option.state & QStyle::State_Enabled)) {
    return QPalette::Disabled;
  }
  return (option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

// One line across the text's width, as the style lays out a cell's text.
QTextLine LayOutLine(QTextLayout& layout, const QTextOption& textOption, int width) {
  // Kept glyphs: otherwise the end of the layout drops them and drawing shapes the text again.
  layout.setCacheEnabled(true);
  layout.setTextOption(textOption);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(width);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  return line;
}

}  // namespace

WordCellDelegate::WordCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void WordCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* widget = option.widget;
  const QStyle& style = widget ? *widget->style() : *QApplication::style();
  if (!PaintsLikeTheStyle(cell, style)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The steps and their order are the common style's, so the cell looks the same; a panel it
  // would leave bare is not asked for.
  painter->save();
  painter->setClipRect(cell.rect, Qt::IntersectClip);
  if (!CommonItemPanelIsBare(cell)) {
    style.drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
  }
  const QPalette::ColorGroup group = ColorGroupOf(cell);
  painter->setPen(cell.palette.color(
      group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
  DrawText(*painter, cell, TextMargin(style, widget));
  if (cell.state & QStyle::State_HasFocus) {
    // Only the current cell has the focus, so measuring its frame costs nothing worth saving.
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(cell);
    focus.rect = style.subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, widget);
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = cell.palette.color(
        (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled,
        (cell.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
  painter->restore();
}

bool WordCellDelegate::PaintsLikeTheStyle(const QStyleOptionViewItem& option,
                                          const QStyle& style) const {
  // With the decoration shown selected and nothing beside the text, the style's text
  // rectangle is the whole cell, which is what lets this delegate skip measuring it.
  constexpr QStyleOptionViewItem::ViewItemFeatures kOthers =
      QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
      QStyleOptionViewItem::HasDecoration;
  return DrawsCommonItems(style) && option.showDecorationSelected && !(option.features & kOthers) &&
         option.direction == Qt::LeftToRight && option.displayAlignment == kCellAlignment &&
         option.textElideMode == Qt::ElideRight && !(option.state & QStyle::State_Editing) &&
         IsPlainText(option.text);
}

int WordCellDelegate::TextMargin(const QStyle& style, const QWidget* widget) const {
  if (marginStyle_ != &style) {
    marginStyle_ = &style;
    margin_ = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  }
  return margin_;
}

void WordCellDelegate::DrawText(QPainter& painter, const QStyleOptionViewItem& option,
                                int margin) const {
  const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::ManualWrap);
  textOption.setTextDirection(option.direction);
  textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));

  QTextLayout layout(option.text, option.font);
  const QTextLine line = LayOutLine(layout, textOption, textRect.width());
  // Centred by the height of the whole text, as the style centres it, also when shortened.
  const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                           layout.boundingRect().size().toSize(), textRect);
  const QPointF origin(textRect.x(), placed.top());
  if (line.naturalTextWidth() <= textRect.width()) {
    layout.draw(&painter, origin);
    return;
  }
  QTextLayout shortened(
      QFontMetrics(option.font).elidedText(option.text, option.textElideMode, textRect.width()),
      option.font);
  LayOutLine(shortened, textOption, textRect.width());
  shortened.draw(&painter, origin);
}

}  // namespace wordkit

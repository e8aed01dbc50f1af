// SPDX-License-Identifier: GPL-3.0-or-later
// The report list's scrolling and its moves by key.
#include "wordkeep/report_view.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace wordkit {

void ReportView::SyncHeaderOffset() {
  const QScrollBar& bar = *horizontalScrollBar();
  if (horizontalScrollMode() == ScrollPerPixel) {
    header_->setOffset(bar.value());
  } else if (bar.maximum() > 0 && bar.value() == bar.maximum()) {
    header_->setOffsetToLastSection();
  } else {
    header_->setOffsetToSectionPosition(bar.value());
  }
}

void ReportView::scrollContentsBy(int dx, int dy) {
  if (dx != 0) {
    const int before = header_->offset();
    SyncHeaderOffset();
    dx = before - header_->offset();
  }
  if (dy != 0) {
    const int top = verticalOffset();
    dy = scrolledTop_ - top;
    scrolledTop_ = top;
  }
  QAbstractItemView::scrollContentsBy(dx, dy);
}

void ReportView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      isIndexHidden(index)) {
    return;
  }
  ScrollColumnIntoView(index.column(), hint);

  const int height = viewport()->height();
  const int position = index.row() * rowHeight_;
  const int shown = position - verticalOffset();
  if (shown < 0 || rowHeight_ > height) {
    hint = hint == EnsureVisible ? PositionAtTop : hint;
  } else if (shown + rowHeight_ > height) {
    hint = hint == EnsureVisible ? PositionAtBottom : hint;
  }
  QScrollBar& bar = *verticalScrollBar();
  if (verticalScrollMode() == ScrollPerPixel) {
    if (hint == PositionAtTop) {
      bar.setValue(position);
    } else if (hint == PositionAtBottom) {
      bar.setValue(position - height + rowHeight_);
    } else if (hint == PositionAtCenter) {
      bar.setValue(position - (height - rowHeight_) / 2);
    }
  } else if (hint != EnsureVisible) {
    int top = index.row();
    if (hint == PositionAtBottom || hint == PositionAtCenter) {
      // As many whole rows above it as fit in the screen, or in its upper half.
      const int room = hint == PositionAtCenter ? height / 2 : height;
      top -= std::min(top, std::max(0, room / rowHeight_ - 1));
    }
    bar.setValue(top);
  }
  update(index);
}

void ReportView::ScrollColumnIntoView(int column, ScrollHint hint) {
  const int width = viewport()->width();
  const int shown = header_->sectionPosition(column) - header_->offset();
  const int cellWidth = header_->sectionSize(column);
  QScrollBar& bar = *horizontalScrollBar();
  if (horizontalScrollMode() == ScrollPerPixel) {
    const int position = header_->sectionPosition(column);
    if (hint == PositionAtCenter) {
      bar.setValue(position - (width - cellWidth) / 2);
    } else if (shown < 0 || cellWidth > width) {
      bar.setValue(position);
    } else if (shown + cellWidth > width) {
      bar.setValue(position - width + cellWidth);
    }
    return;
  }
  const bool pastLeft = shown < 0;
  const bool pastRight = shown + cellWidth > width;
  if (!pastLeft && !pastRight && hint != PositionAtCenter) {
    return;
  }
  int visual = header_->visualIndex(column);
  if (hint == PositionAtCenter || pastRight) {
    // The first column from which this one still fits, whole or in the screen's left half.
    const int room = hint == PositionAtCenter ? width / 2 : width;
    for (int x = cellWidth; visual > 0; --visual) {
      x += header_->sectionSize(header_->logicalIndex(visual - 1));
      if (x > room) {
        break;
      }
    }
  }
  int hidden = 0;
  for (int before = visual - 1; before >= 0; --before) {
    hidden += header_->isSectionHidden(header_->logicalIndex(before)) ? 1 : 0;
  }
  bar.setValue(visual - hidden);
}

QModelIndex ReportView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const int bottom = RowCount() - 1;
  const int right = model() != nullptr ? model()->columnCount(rootIndex()) - 1 : -1;
  if (bottom < 0 || right < 0) {
    return {};
  }
  const QModelIndex current = currentIndex();
  if (!current.isValid()) {
    return model()->index(0, 0, rootIndex());
  }
  int row = std::min(current.row(), bottom);
  int column = std::min(current.column(), right);
  switch (cursorAction) {
    case MoveUp:
      row = std::max(row - 1, 0);
      break;
    case MoveDown:
      row = std::min(row + 1, bottom);
      break;
    case MoveLeft:
      column = std::max(column - 1, 0);
      break;
    case MoveRight:
      column = std::min(column + 1, right);
      break;
    case MovePrevious:  // Shift+Tab: cell by cell, from the first cell on to the last one
      if (--column < 0) {
        column = right;
        row = row > 0 ? row - 1 : bottom;
      }
      break;
    case MoveNext:  // Tab
      if (++column > right) {
        column = 0;
        row = row < bottom ? row + 1 : 0;
      }
      break;
    case MoveHome:
      column = 0;
      row = (modifiers & Qt::ControlModifier) ? 0 : row;
      break;
    case MoveEnd:
      column = right;
      row = (modifiers & Qt::ControlModifier) ? bottom : row;
      break;
    case MovePageUp: {
      const int above = rowAt(visualRect(current).bottom() - viewport()->height());
      row = above < 0 ? 0 : above;
      break;
    }
    case MovePageDown: {
      const int below = rowAt(visualRect(current).top() + viewport()->height());
      row = below < 0 ? bottom : below;
      break;
    }
  }
  return model()->index(row, column, rootIndex());
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>

namespace wordkit {

// The report list's column headings. The standard header measures its sections in bold, for
// a highlight of the selected columns that this list never shows; that alone loads the bold
// faces of the fonts, a few megabytes, and their start-up work. This one measures them in the
// font they are drawn in.
class ReportHeader final : public QHeaderView {
 public:
  explicit ReportHeader(QWidget* parent = nullptr);

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;
};

}  // namespace wordkit

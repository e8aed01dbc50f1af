// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

#include "core/review_file.h"
#include "flashpal/logic/review/review_queue.h"

class QPainter;
class QPaintDevice;

namespace wordkit {

// The review marks on the bubble: the grade given on this showing (○ known, × not) and, in
// review order, why the word came (新 new, 習 a learning step, 復 due, 先 ahead of its time),
// side by side in the top right of the bubble's shape, wholly inside its shown part.
class ReviewMarks {
 public:
  // Finds their places in the bubble's surface (pure green made transparent) for the fonts
  // as `device` draws them. Without room for them they are not drawn.
  void Place(const QImage& surface, QPaintDevice* device);
  void Draw(QPainter& painter, std::optional<ReviewGrade> grade,
            std::optional<ShowReason> reason) const;

  // Where each mark's strokes go; empty when there is no room.
  QRect GradeBox() const { return grade_; }
  QRect ReasonBox() const { return reason_; }

 private:
  QRect grade_;
  QRect reason_;
  QRect gradeInk_;  // the strokes of either grade mark about their baseline point
  QRect reasonInk_;
};

// The sign of a reason.
QString ReasonSign(ShowReason reason);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/window_placement.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "core/area_fit.h"
#include "ui/frame_fit.h"

namespace wordkit {

void PlaceDictionaryWindow(QWidget& window, QPoint point, int earlier, QList<QRect> keepClear,
                           std::function<void(QSize excess)> shrink) {
  QPointer<QWidget> placed(&window);
  // The frame as it was when the window was last made smaller: until the window manager has
  // framed the smaller window anew, the frame seen is that one still.
  auto shrunkFrom = std::make_shared<QSize>();
  PlaceFrameWhenFramed(
      window, [placed, point, earlier, keepClear = std::move(keepClear), shrink = std::move(shrink),
               shrunkFrom](const QRect& frame, const QRect& work) {
        const AreaEdges area{work.x(), work.y(), work.x() + work.width(), work.y() + work.height()};
        const AreaRect fitted =
            FitRectInside({frame.x(), frame.y(), frame.width(), frame.height()}, area);
        if ((fitted.width != frame.width() || fitted.height != frame.height()) && shrink &&
            frame.size() != *shrunkFrom) {
          *shrunkFrom = frame.size();
          shrink(QSize(frame.width() - fitted.width, frame.height() - fitted.height));
        }
        const int titleBar = placed != nullptr ? placed->geometry().top() - frame.top() : 0;
        std::vector<AreaRect> clear;
        for (const QRect& rect : keepClear) {
          clear.push_back({rect.x(), rect.y(), rect.width(), rect.height()});
        }
        AreaPoint origin{point.x(), point.y()};
        AreaEdges region = area;
        if (!clear.empty()) {
          if (const auto band = BandBeside(clear, fitted.width, fitted.height, area)) {
            region = *band;
            origin = {band->left, band->top};
          }
        }
        const AreaPoint corner =
            CascadeInside(origin, earlier, titleBar, fitted.width, fitted.height, region);
        return QPoint(corner.x, corner.y);
      });
}

}  // namespace wordkit

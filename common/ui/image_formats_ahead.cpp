// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/image_formats_ahead.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace wordkit {

ImageFormatsAhead::ImageFormatsAhead()
    : loader_([] {
        // Guessing the format of bytes no plugin claims asks each plugin in turn.
        QByteArray bytes("?");
        QBuffer unknown(&bytes);
        unknown.open(QIODevice::ReadOnly);
        QImageReader::imageFormat(&unknown);
      }) {}

ImageFormatsAhead::~ImageFormatsAhead() {
  loader_.join();
}

}  // namespace wordkit

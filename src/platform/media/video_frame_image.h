#pragma once

#include <QImage>
#include <QVideoFrame>

namespace voqa::media {

// The picture of a video frame as an opaque RGB32 image. The planar and semi-planar 4:2:0 formats that
// decoders hand out and the 32-bit RGB formats are converted here, on the calling thread, with the
// frame's colour space and range (BT.709 for a high-definition frame that names none). Any other format
// goes through QVideoFrame::toImage(). A null image when the frame cannot be read.
QImage videoFrameImage(const QVideoFrame &frame);

} // namespace voqa::media

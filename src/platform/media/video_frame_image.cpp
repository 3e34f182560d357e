/*
 * Turns a decoded video frame into an opaque RGB32 QImage. videoFrameImage maps the frame
 * read-only and asks planes420 where the luma and chroma samples of a 4:2:0 format sit. It then
 * converts them with convert420, using the fixed-point matrix matrixFor derives from the frame's
 * colour space and range. A single-plane format with a QImage equivalent is copied or converted
 * instead. Every other case, including a conversion that yields nothing, falls back to
 * QVideoFrame::toImage() after the frame is unmapped.
 */
#include "platform/media/video_frame_image.h"

#include <QVideoFrameFormat>
#include <optional>

namespace voqa::media {

namespace {

// Y'CbCr to R'G'B' in 16.16 fixed point: R = Y + rv Cr, G = Y - gu Cb - gv Cr, B = Y + bu Cb, with Y
// taken from yOffset and every term scaled to full range.
struct YuvMatrix {
    int y, rv, gu, gv, bu, yOffset;
};

// The coefficients come from Kr and Kb alone. For BT.601 limited range, rv = 2 × 0.701 × 255/224 ≈
// 1.596, stored as 104597.
YuvMatrix matrixFor(const QVideoFrameFormat &format) {
    QVideoFrameFormat::ColorSpace space = format.colorSpace();
    // A frame with no colour space is guessed by height: 720 rows or more is taken as BT.709,
    // fewer as BT.601.
    if (space == QVideoFrameFormat::ColorSpace_Undefined)
        space = format.frameHeight() >= 720 ? QVideoFrameFormat::ColorSpace_BT709
                                            : QVideoFrameFormat::ColorSpace_BT601;
    // The BT.601 weights; any named space other than BT.709 and BT.2020 keeps them.
    double kr = 0.299, kb = 0.114;
    if (space == QVideoFrameFormat::ColorSpace_BT709) {
        kr = 0.2126;
        kb = 0.0722;
    } else if (space == QVideoFrameFormat::ColorSpace_BT2020) {
        kr = 0.2627;
        kb = 0.0593;
    }
    const double kg = 1 - kr - kb;
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    // Limited range puts luma on 16..235 (219 steps) and chroma on 224 steps around 128; these
    // factors stretch both to 0..255.
    const double yScale = full ? 1.0 : 255.0 / 219.0;
    const double cScale = full ? 1.0 : 255.0 / 224.0;
    // Rounds to nearest for the positive values used here: 1.0 becomes 65536.
    auto fixed = [](double v) { return int(v * 65536.0 + 0.5); };
    return {fixed(yScale),
            fixed(2 * (1 - kr) * cScale),
            fixed(2 * kb * (1 - kb) / kg * cScale),
            fixed(2 * kr * (1 - kr) / kg * cScale),
            fixed(2 * (1 - kb) * cScale),
            full ? 0 : 16};
}

inline int clamp8(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// A 4:2:0 picture: full-size luma rows, and chroma rows at half size whose samples are `step` bytes apart
// (1 in separate planes, 2 where Cb and Cr alternate).
struct Planes420 {
    const uchar *y;
    int yStride;
    const uchar *cb;
    const uchar *cr;
    int cStride;
    int step;
};

QImage convert420(const YuvMatrix &m, QSize size, const Planes420 &p) {
    QImage out(size, QImage::Format_RGB32);
    for (int row = 0; row < size.height(); ++row) {
        const uchar *y = p.y + row * p.yStride;
        // Halving the row and, below, the column makes one chroma sample serve each 2×2 block of
        // pixels.
        const uchar *cb = p.cb + (row / 2) * p.cStride;
        const uchar *cr = p.cr + (row / 2) * p.cStride;
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(row));
        for (int x = 0; x < size.width(); ++x) {
            // The added half unit makes the later >>16 round to nearest. Limited-range Y=235 gives
            // (219 × 76310 + 32768) >> 16 = 255.
            const int luma = (y[x] - m.yOffset) * m.y + (1 << 15);
            const int u = cb[(x / 2) * p.step] - 128;
            const int v = cr[(x / 2) * p.step] - 128;
            // Chroma can push a channel below 0 or above 255, so each is clamped.
            dst[x] = qRgb(clamp8((luma + m.rv * v) >> 16), clamp8((luma - m.gu * u - m.gv * v) >> 16),
                          clamp8((luma + m.bu * u) >> 16));
        }
    }
    return out;
}

std::optional<Planes420> planes420(const QVideoFrame &f) {
    const auto format = f.pixelFormat();
    const bool planar =
        format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
    const bool semiPlanar =
        format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    // Anything other than the four 4:2:0 formats, or a frame with fewer planes than its format
    // needs, goes to the fallback.
    if ((planar && f.planeCount() < 3) || (semiPlanar && f.planeCount() < 2) || !(planar || semiPlanar))
        return std::nullopt;
    const uchar *second = f.bits(1);
    if (planar) {
        const uchar *third = f.bits(2);
        // YUV420P stores Cb before Cr; YV12 swaps them.
        const bool cbFirst = format == QVideoFrameFormat::Format_YUV420P;
        return Planes420{f.bits(0),
                         f.bytesPerLine(0),
                         cbFirst ? second : third,
                         cbFirst ? third : second,
                         f.bytesPerLine(1),
                         1};
    }
    // NV12 interleaves Cb then Cr in plane 1 and NV21 the reverse, hence a step of 2.
    const bool cbFirst = format == QVideoFrameFormat::Format_NV12;
    return Planes420{f.bits(0),
                     f.bytesPerLine(0),
                     cbFirst ? second : second + 1,
                     cbFirst ? second + 1 : second,
                     f.bytesPerLine(1),
                     2};
}

} // namespace

QImage videoFrameImage(const QVideoFrame &frame) {
    QVideoFrame mapped = frame;
    if (!mapped.isValid() || !mapped.map(QVideoFrame::ReadOnly))
        return {};
    QImage image;
    const QSize size = mapped.size();
    if (const auto planes = planes420(mapped)) {
        image = convert420(matrixFor(mapped.surfaceFormat()), size, *planes);
    } else if (const auto rgb = QVideoFrameFormat::imageFormatFromPixelFormat(mapped.pixelFormat());
               rgb != QImage::Format_Invalid && mapped.planeCount() == 1) {
        const QImage view(mapped.bits(0), size.width(), size.height(), mapped.bytesPerLine(0), rgb);
        // The view's pixels go with the mapping: keep a copy of them.
        image = rgb == QImage::Format_RGB32 ? view.copy() : view.convertToFormat(QImage::Format_RGB32);
    }
    // Unmapped before the fallback, which reads the frame on its own.
    mapped.unmap();
    if (image.isNull())
        image = frame.toImage().convertToFormat(QImage::Format_RGB32);
    return image;
}

} // namespace voqa::media

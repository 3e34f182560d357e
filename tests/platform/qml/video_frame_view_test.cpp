#include "platform/media/video_frame_image.h"
#include "platform/qml/video_frame_view.h"
#include "qml_test_support.h"

#include <QVideoFrameFormat>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using voqa::test::colourDistance;

struct Yuv {
    int y, cb, cr;
};

// A 4x4 frame of one colour in `format` (YUV420P, YV12, NV12 or NV21).
QVideoFrame solidFrame(QVideoFrameFormat::PixelFormat format, Yuv colour,
                       QVideoFrameFormat::ColorSpace space = QVideoFrameFormat::ColorSpace_BT601,
                       QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Video) {
    QVideoFrameFormat f(QSize(4, 4), format);
    f.setColorSpace(space);
    f.setColorRange(range);
    QVideoFrame frame(f);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    std::memset(frame.bits(0), colour.y, size_t(frame.bytesPerLine(0)) * 4);
    const bool cbFirst =
        format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_NV12;
    if (format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21) {
        uchar *uv = frame.bits(1);
        for (int i = 0; i < frame.bytesPerLine(1) * 2; i += 2) {
            uv[i] = uchar(cbFirst ? colour.cb : colour.cr);
            uv[i + 1] = uchar(cbFirst ? colour.cr : colour.cb);
        }
    } else {
        std::memset(frame.bits(1), cbFirst ? colour.cb : colour.cr, size_t(frame.bytesPerLine(1)) * 2);
        std::memset(frame.bits(2), cbFirst ? colour.cr : colour.cb, size_t(frame.bytesPerLine(2)) * 2);
    }
    frame.unmap();
    return frame;
}

TEST(VideoFrameImage, DecodersFormatsInTheirColourSpaceAndRange) {
    struct Case {
        const char *name;
        Yuv yuv;
        QVideoFrameFormat::ColorSpace space;
        QVideoFrameFormat::ColorRange range;
        QColor expected;
    } cases[] = {
        {"white",
         {235, 128, 128},
         QVideoFrameFormat::ColorSpace_BT601,
         QVideoFrameFormat::ColorRange_Video,
         Qt::white},
        {"black",
         {16, 128, 128},
         QVideoFrameFormat::ColorSpace_BT601,
         QVideoFrameFormat::ColorRange_Video,
         Qt::black},
        {"red, BT.601",
         {81, 90, 240},
         QVideoFrameFormat::ColorSpace_BT601,
         QVideoFrameFormat::ColorRange_Video,
         QColor(255, 0, 0)},
        {"red, BT.709",
         {63, 102, 240},
         QVideoFrameFormat::ColorSpace_BT709,
         QVideoFrameFormat::ColorRange_Video,
         QColor(255, 0, 0)},
        {"blue, BT.601",
         {41, 240, 110},
         QVideoFrameFormat::ColorSpace_BT601,
         QVideoFrameFormat::ColorRange_Video,
         QColor(0, 0, 255)},
        {"green, full range",
         {150, 44, 21},
         QVideoFrameFormat::ColorSpace_BT601,
         QVideoFrameFormat::ColorRange_Full,
         QColor(0, 255, 0)},
    };
    for (const auto format : {QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::Format_YV12,
                              QVideoFrameFormat::Format_NV12, QVideoFrameFormat::Format_NV21}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QString("%1 in format %2").arg(c.name).arg(int(format)).toStdString());
            const QImage image = voqa::media::videoFrameImage(solidFrame(format, c.yuv, c.space, c.range));
            ASSERT_EQ(image.size(), QSize(4, 4));
            EXPECT_LE(colourDistance(image.pixelColor(3, 3), c.expected), 3)
                << image.pixelColor(3, 3).name().toStdString();
        }
    }
}

TEST(VideoFrameImage, RgbFramesKeepTheirPixels) {
    QVideoFrame frame(QVideoFrameFormat(QSize(2, 2), QVideoFrameFormat::Format_BGRA8888));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    uchar *bits = frame.bits(0);
    for (int i = 0; i < frame.bytesPerLine(0) * 2; i += 4) {
        bits[i] = 0x30;     // blue
        bits[i + 1] = 0x60; // green
        bits[i + 2] = 0x90; // red
        bits[i + 3] = 0xFF;
    }
    frame.unmap();
    const QImage image = voqa::media::videoFrameImage(frame);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0x90, 0x60, 0x30));
    EXPECT_TRUE(voqa::media::videoFrameImage(QVideoFrame()).isNull());
}

// A frame given to the view's sink is drawn over the whole item; an invalid frame clears it.
TEST(VideoFrameView, DrawsTheFrameOfItsSinkStretchedOverItself) {
    voqa::test::QmlScene scene(QSize(200, 200));
    ASSERT_TRUE(scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 200; height: 200
            VideoFrameView { objectName: "view"; x: 50; y: 40; width: 100; height: 60 }
        })"));
    auto *view = scene.find<voqa::VideoFrameView>("view");
    ASSERT_TRUE(view);
    view->videoSink()->setVideoFrame(solidFrame(QVideoFrameFormat::Format_YUV420P, {81, 90, 240}));
    scene.settle();
    QImage img = scene.grab();
    EXPECT_LE(colourDistance(img.pixelColor(52, 42), QColor(255, 0, 0)), 3);
    EXPECT_LE(colourDistance(img.pixelColor(147, 97), QColor(255, 0, 0)), 3);
    EXPECT_EQ(img.pixelColor(48, 70), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(100, 102), QColor(Qt::white));

    view->videoSink()->setVideoFrame(solidFrame(QVideoFrameFormat::Format_YUV420P, {41, 240, 110}));
    scene.settle();
    img = scene.grab();
    EXPECT_LE(colourDistance(img.pixelColor(100, 70), QColor(0, 0, 255)), 3);

    view->videoSink()->setVideoFrame(QVideoFrame());
    scene.settle();
    EXPECT_EQ(scene.grab().pixelColor(100, 70), QColor(Qt::white));
}

} // namespace

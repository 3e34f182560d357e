#include "platform/qml/picture_placement.h"

#include <gtest/gtest.h>

namespace {

using voqa::PictureFit;
using voqa::placePicture;

const PictureFit kFits[] = {PictureFit::Stretch, PictureFit::PreserveAspectFit,
                            PictureFit::PreserveAspectCrop, PictureFit::Pad, PictureFit::ShrinkToFit};

// A picture asked for on a dense screen has more pixels for the same units: it lands on the same place,
// only its source is counted in its own pixels.
TEST(PicturePlacement, ADensePictureLandsWhereItsPlainOneDoes) {
    const QSize pictures[] = {{160, 90}, {30, 20}, {45, 160}, {71, 93}};
    for (const QSize picture : pictures) {
        for (const PictureFit fit : kFits) {
            SCOPED_TRACE(testing::Message()
                         << picture.width() << "x" << picture.height() << " fit " << int(fit));
            const QSizeF box(71, 93);
            const auto plain = placePicture(picture, 1, box, fit);
            const auto dense = placePicture(picture * 2, 2, box, fit);
            ASSERT_FALSE(plain.target.isEmpty());
            EXPECT_EQ(dense.target, plain.target);
            EXPECT_EQ(dense.painted, plain.painted);
            // Cropping counts whole pixels, so a doubled picture may crop a pixel less.
            EXPECT_NEAR(dense.source.x(), 2 * plain.source.x(), 1);
            EXPECT_NEAR(dense.source.y(), 2 * plain.source.y(), 1);
            EXPECT_NEAR(dense.source.width(), 2 * plain.source.width(), 1);
            EXPECT_NEAR(dense.source.height(), 2 * plain.source.height(), 1);
        }
    }
}

TEST(PicturePlacement, OnlyCornersThatReachThePictureCutIt) {
    struct Case {
        QSize picture;
        PictureFit fit;
        qreal radius;
        bool cut;
    };
    const Case cases[] = {
        {{100, 100}, PictureFit::PreserveAspectFit, 10, true},
        {{100, 100}, PictureFit::PreserveAspectFit, 0, false},
        // 16:9 in a square: bands of 17 above and below, clear of a radius of 10 ...
        {{160, 90}, PictureFit::PreserveAspectFit, 10, false},
        // ... not of 20.
        {{160, 90}, PictureFit::PreserveAspectFit, 20, true},
        {{160, 90}, PictureFit::PreserveAspectCrop, 10, true},
        // Small and centred, far from the corners.
        {{20, 10}, PictureFit::ShrinkToFit, 20, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.picture.width() << "x" << c.picture.height() << " radius " << c.radius);
        const QSizeF box(82, 82);
        EXPECT_EQ(voqa::cornersCut(placePicture(c.picture, 1, box, c.fit), box, c.radius), c.cut);
    }
}

} // namespace

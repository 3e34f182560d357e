#include "platform/qml/box_plate.h"
#include "qml_test_support.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using voqa::BoxLook;
using voqa::test::colourDistance;

const QColor kShadow(0, 0, 0, 0x29);
const QColor kBeige(0xF5, 0xEB, 0xDD);

// A box drawn as the scene graph draws it from its layout: each piece of the short plate into place, the
// solid inside filled; on a canvas the size of the full box's plate.
QImage composed(QSizeF box, const BoxLook &look, qreal dpr) {
    const voqa::PlateLayout layout = voqa::plateLayout(box, look);
    const QImage plate = voqa::renderPlate(layout.plateBox, look, dpr);
    const QRectF area = look.plateRect(box);
    QImage out(QSize(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr))),
               QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(dpr, dpr);
    p.translate(-area.topLeft());
    for (const voqa::PlatePiece &piece : layout.pieces)
        p.drawImage(piece.target, plate, QRectF(piece.source.topLeft() * dpr, piece.source.size() * dpr));
    for (const QRectF &solid : layout.solid)
        p.fillRect(solid, look.fill);
    return out;
}

// The largest difference of one channel between two pictures of one size, premultiplied: a pixel that
// is all but transparent differs little whatever its colour.
int largestDifference(const QImage &a, const QImage &b) {
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage pb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0;
    for (int y = 0; y < pa.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(pa.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(pb.constScanLine(y));
        for (int x = 0; x < pa.width(); ++x)
            worst =
                std::max({worst, std::abs(qRed(la[x]) - qRed(lb[x])), std::abs(qGreen(la[x]) - qGreen(lb[x])),
                          std::abs(qBlue(la[x]) - qBlue(lb[x])), std::abs(qAlpha(la[x]) - qAlpha(lb[x]))});
    }
    return worst;
}

// Signed distance from `p` to the outline of a rounded box: negative inside.
qreal outlineDistance(const QRectF &box, qreal radius, QPointF p) {
    const QPointF q(std::abs(p.x() - box.center().x()) - (box.width() / 2 - radius),
                    std::abs(p.y() - box.center().y()) - (box.height() / 2 - radius));
    const qreal outside = std::hypot(std::max<qreal>(q.x(), 0), std::max<qreal>(q.y(), 0));
    return outside + std::min<qreal>(std::max(q.x(), q.y()), 0) - radius;
}

struct LookCase {
    const char *name;
    QSizeF box;
    BoxLook look;
    qreal dpr;
};

const LookCase kLooks[] = {
    {"card",
     {358, 106},
     {.color = kShadow, .offsetX = 2, .offsetY = 3, .blur = 6, .radius = 20, .fill = kBeige},
     1},
    {"card at twice the pixels",
     {358, 106},
     {.color = kShadow, .offsetX = 2, .offsetY = 3, .blur = 6, .radius = 20, .fill = kBeige},
     2},
    {"fill only", {200, 120}, {.radius = 10, .fill = Qt::white}, 1},
    {"shadow only", {200, 120}, {.color = kShadow, .offsetY = 4, .blur = 8, .radius = 16}, 1},
    {"translucent fill",
     {200, 120},
     {.color = kShadow, .blur = 6, .radius = 12, .fill = QColor(0, 0, 255, 128)},
     1},
    {"offset up and left",
     {200, 120},
     {.color = Qt::black, .offsetX = -5, .offsetY = -7, .blur = 3, .radius = 8, .fill = kBeige},
     1},
    {"spread grows the corner",
     {200, 120},
     {.color = Qt::red, .blur = 4, .spread = 6, .radius = 10, .fill = kBeige},
     1},
    {"negative spread",
     {200, 120},
     {.color = Qt::red, .offsetY = 8, .blur = 4, .spread = -3, .radius = 10, .fill = kBeige},
     1},
    {"square corners", {200, 120}, {.color = kShadow, .offsetY = 2, .blur = 5, .fill = kBeige}, 1},
    {"too small to stretch",
     {40, 30},
     {.color = kShadow, .offsetY = 3, .blur = 6, .radius = 10, .fill = kBeige},
     1},
    {"long and thin",
     {300, 24},
     {.color = kShadow, .offsetY = 3, .blur = 6, .radius = 12, .fill = kBeige},
     1},
    {"circle",
     {25, 25},
     {.color = kShadow, .offsetY = 3, .blur = 6, .radius = 12.5, .fill = QColor(0x00CCB8)},
     1},
};

// Drawing a box from a short plate, its middle stretched and its inside filled plainly, gives the picture
// of the whole box: wrong cuts show as a seam, a smeared corner or a misplaced shadow. The parts tile the
// plate's area exactly.
TEST(BoxPlate, PiecesOfTheShortPlateDrawTheWholeBox) {
    for (const LookCase &c : kLooks) {
        const QImage whole = voqa::renderPlate(c.box, c.look, c.dpr);
        const QImage pieces = composed(c.box, c.look, c.dpr);
        ASSERT_FALSE(whole.isNull()) << c.name;
        ASSERT_EQ(whole.size(), pieces.size()) << c.name;
        EXPECT_LE(largestDifference(whole, pieces), 1) << c.name;

        // Each spot of the plate is drawn once: no piece blended twice or over the solid inside.
        const voqa::PlateLayout layout = voqa::plateLayout(c.box, c.look);
        std::vector<QRectF> parts = layout.solid;
        for (const voqa::PlatePiece &piece : layout.pieces)
            parts.push_back(piece.target);
        const QRectF area = c.look.plateRect(c.box);
        qreal covered = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            covered += parts[i].width() * parts[i].height();
            EXPECT_TRUE(area.contains(parts[i])) << c.name;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].intersects(parts[j])) << c.name << ": parts " << i << " and " << j;
        }
        EXPECT_DOUBLE_EQ(covered, area.width() * area.height()) << c.name;
    }
}

TEST(BoxPlate, LongBoxesShareAShortPlateAndOnlyOpaqueInsidesAreSolid) {
    const BoxLook card{.color = kShadow, .offsetX = 2, .offsetY = 3, .blur = 6, .radius = 20, .fill = kBeige};
    const voqa::PlateLayout one = voqa::plateLayout({358, 106}, card);
    const voqa::PlateLayout other = voqa::plateLayout({300, 140}, card);
    EXPECT_EQ(one.plateBox, other.plateBox) << "every card of the look draws from one picture";
    EXPECT_LT(one.plateBox.width() * one.plateBox.height(), 358 * 106 / 4);
    ASSERT_FALSE(one.solid.empty());
    for (const QRectF &solid : one.solid)
        EXPECT_TRUE(QRectF(1, 1, 356, 104).contains(solid)) << "solid fill stays off the anti-aliased edge";

    BoxLook translucent = card;
    translucent.fill.setAlpha(200);
    EXPECT_TRUE(voqa::plateLayout({358, 106}, translucent).solid.empty());
    const voqa::PlateLayout small = voqa::plateLayout({40, 30}, card);
    EXPECT_EQ(small.plateBox, QSizeF(40, 30));
    EXPECT_EQ(small.pieces.size(), 1u);
    EXPECT_TRUE(voqa::plateLayout({358, 106}, BoxLook{.radius = 20}).pieces.empty()) << "nothing to draw";
}

// The item on screen: a Shadow filling its box looks like the same Shadow over a Rectangle of its size.
TEST(BoxPlate, FilledShadowLooksLikeAShadowUnderARectangle) {
    struct SceneCase {
        const char *name;
        QRectF box;
        qreal radius;
        const char *look;
        const char *fill;
    };
    const SceneCase cases[] = {
        {"card", {20, 30, 300, 106}, 20, "color: '#29000000'; offsetX: 2; offsetY: 3; blur: 6", "#F5EBDD"},
        {"badge", {40, 40, 25, 25}, 12.5, "color: '#29000000'; offsetY: 3; blur: 6", "#00CCB8"},
        {"no shadow", {20, 30, 200, 90}, 10, "color: '#00000000'", "#FFFFFF"},
    };
    for (const SceneCase &c : cases) {
        auto scene = [&c](bool filled) {
            const QByteArray radius = QByteArray::number(c.radius);
            const QByteArray body = filled ? QByteArray("fillColor: '") + c.fill + "'"
                                           : "Rectangle { anchors.fill: parent; radius: " + radius +
                                                 "; color: '" + c.fill + "' }";
            return QByteArray("import QtQuick\nimport Voqa.Platform\nRectangle { width: 360; height: 180; "
                              "color: '#E8ECF8'\n Shadow { x: ") +
                   QByteArray::number(c.box.x()) + "; y: " + QByteArray::number(c.box.y()) +
                   "; width: " + QByteArray::number(c.box.width()) +
                   "; height: " + QByteArray::number(c.box.height()) + "; radius: " + radius + "; " + c.look +
                   "\n" + body + " } }";
        };
        voqa::test::QmlScene withFill(QSize(360, 180));
        ASSERT_TRUE(withFill.load(scene(true))) << c.name;
        voqa::test::QmlScene withRectangle(QSize(360, 180));
        ASSERT_TRUE(withRectangle.load(scene(false))) << c.name;
        const QImage a = withFill.grab();
        const QImage b = withRectangle.grab();
        ASSERT_EQ(a.size(), b.size()) << c.name;
        // Inside and around the box, the shadow included, the pictures agree; the two rasterizers may shade
        // the anti-aliased outline itself a little differently.
        int worstOffOutline = 0;
        int worstOnOutline = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const int d = colourDistance(a.pixelColor(x, y), b.pixelColor(x, y));
                const bool onOutline =
                    std::abs(outlineDistance(c.box, c.radius, QPointF(x + 0.5, y + 0.5))) < 1.5;
                (onOutline ? worstOnOutline : worstOffOutline) =
                    std::max(onOutline ? worstOnOutline : worstOffOutline, d);
            }
        }
        EXPECT_LE(worstOffOutline, 2) << c.name;
        EXPECT_LE(worstOnOutline, 64) << c.name;
    }
}

// A box that grows past the short plate and shrinks back is cut anew each time, its fill and shadow kept.
TEST(BoxPlate, ResizedBoxIsRedrawnFromItsNewCuts) {
    voqa::test::QmlScene scene(QSize(360, 180));
    ASSERT_TRUE(scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Rectangle {
            width: 360; height: 180; color: "white"
            Shadow {
                objectName: "box"
                x: 20; y: 20; width: 30; height: 20; radius: 8
                color: "#80000000"; offsetY: 3; blur: 6; fillColor: "#F5EBDD"
            }
        })"));
    QQuickItem *box = scene.find("box");
    ASSERT_TRUE(box);
    for (const QSizeF size : {QSizeF(30, 20), QSizeF(300, 106), QSizeF(300, 40), QSizeF(40, 30)}) {
        box->setSize(size);
        scene.settle();
        const QImage img = scene.grab();
        const QPoint centre = scene.scenePoint(box, QPointF(size.width() / 2, size.height() / 2));
        EXPECT_EQ(img.pixelColor(centre), QColor(0xF5EBDD)) << size.width() << "x" << size.height();
        const QPoint below = scene.scenePoint(box, QPointF(size.width() / 2, size.height() + 2));
        EXPECT_LT(img.pixelColor(below).lightness(), 235) << size.width() << "x" << size.height();
        const QPoint beyond = scene.scenePoint(box, QPointF(size.width() + 30, size.height() / 2));
        EXPECT_EQ(img.pixelColor(beyond), QColor(Qt::white)) << size.width() << "x" << size.height();
    }
}

} // namespace

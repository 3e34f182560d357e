#include "platform/qml/text_shadow.h"
#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

// Pixels darker than mid-grey, as a set of points.
QList<QPoint> dark(const QImage &img) {
    QList<QPoint> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < 128)
                out.append(QPoint(x, y));
    return out;
}

// How many of `a`'s points `b` lacks, as a share of `a`'s.
double missing(const QList<QPoint> &a, const QList<QPoint> &b) {
    if (a.isEmpty())
        return 1;
    const QSet<QPoint> in(b.cbegin(), b.cend());
    qsizetype lacking = 0;
    for (const QPoint &p : a)
        lacking += in.contains(p) ? 0 : 1;
    return double(lacking) / double(a.size());
}

struct TextCase {
    const char *name;
    const char *text; // the Text's properties
};

// An unblurred black shadow moved 40 to the right of a see-through text falls where the same text drawn in
// black 40 to the right has its glyphs: the texts are laid out as Text lays them out.
TEST(TextShadow, FallsWhereTheTextsGlyphsAre) {
    const TextCase cases[] = {
        {"one line", "text: 'Assessments'; font.pixelSize: 30; font.bold: true"},
        {"wrapped and centred",
         "width: 150; wrapMode: Text.WordWrap; horizontalAlignment: Text.AlignHCenter; "
         "text: 'building your session now'; font.pixelSize: 24"},
        {"cut to a line with an ellipsis",
         "width: 150; wrapMode: Text.WordWrap; maximumLineCount: 1; elide: Text.ElideRight; "
         "text: 'a title far too long for its line'; font.pixelSize: 20"},
        {"cut to two lines without an ellipsis",
         "width: 150; wrapMode: Text.WordWrap; maximumLineCount: 2; "
         "text: 'one two three four five six seven eight nine ten'; font.pixelSize: 20"},
        {"styled", "textFormat: Text.StyledText; text: 'Tom &amp; Jerry'; font.pixelSize: 30"},
        {"padded and lower in its box",
         "width: 150; height: 90; leftPadding: 12; topPadding: 6; verticalAlignment: Text.AlignBottom; "
         "text: 'Low'; font.pixelSize: 26"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        voqa::test::QmlScene shadowed(QSize(260, 140));
        ASSERT_TRUE(shadowed.load(QByteArray(R"(
            import QtQuick
            import Voqa.Platform
            Item {
                width: 260; height: 140
                Shadow {
                    x: 10; y: 10
                    width: label.width; height: label.height
                    followsContent: true
                    color: "black"; offsetX: 40
                    Text { id: label; color: "transparent"; )") +
                                  c.text + R"( }
                }
            })"));
        voqa::test::QmlScene drawn(QSize(260, 140));
        ASSERT_TRUE(drawn.load(QByteArray(R"(
            import QtQuick
            Item {
                width: 260; height: 140
                Text { x: 50; y: 10; color: "black"; )") +
                               c.text + R"( }
            })"));
        const QList<QPoint> shadow = dark(shadowed.grab());
        const QList<QPoint> glyphs = dark(drawn.grab());
        ASSERT_GT(glyphs.size(), 50);
        // Glyph edges may differ by a pixel between the two ways of drawing text.
        EXPECT_LT(missing(glyphs, shadow), 0.2)
            << shadow.size() << " shadow pixels, " << glyphs.size() << " glyph pixels";
        EXPECT_LT(missing(shadow, glyphs), 0.2)
            << shadow.size() << " shadow pixels, " << glyphs.size() << " glyph pixels";
    }
}

// The shadow is blurred below the text, fades out, and follows a changed text.
TEST(TextShadow, BlursAndFollowsItsText) {
    voqa::test::QmlScene scene(QSize(300, 100));
    auto *root = scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 300; height: 100
            Shadow {
                x: 10; y: 20
                width: label.width; height: label.height
                followsContent: true
                color: "#80000000"; offsetY: 6; blur: 4
                Text { id: label; objectName: "label"; color: "white"; text: "IIII"; font.pixelSize: 40 }
            }
        })");
    ASSERT_TRUE(root);
    auto *label = scene.find("label");
    ASSERT_TRUE(label);
    QImage img = scene.grab();
    // Below the glyphs' feet, inside the shadow's, which lie 6 lower.
    const int belowY = 20 + int(label->baselineOffset()) + 3;
    EXPECT_LT(img.pixelColor(18, belowY).lightness(), 245) << "shadow under the first stroke";
    EXPECT_EQ(img.pixelColor(280, belowY), QColor(Qt::white)) << "nothing past the text";
    EXPECT_EQ(img.pixelColor(18, 98), QColor(Qt::white)) << "the blur fades out";

    label->setProperty("text", QStringLiteral("IIIIIIIIIIIIIIIIII"));
    img = scene.grab();
    const int x = 10 + int(label->width()) - 6;
    EXPECT_GT(x, 150);
    EXPECT_LT(img.pixelColor(x, belowY).lightness(), 245) << "the longer text casts a longer shadow";
}

// A very long wrapped text keeps its shadow's picture within a texture's size; its first lines still cast
// their shadow.
TEST(TextShadow, StaysWithinATexturesSizeForAVeryLongText) {
    voqa::test::QmlScene scene(QSize(320, 200));
    auto *root = scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 320; height: 200
            Shadow {
                x: 10; y: 10
                width: label.width; height: label.height
                followsContent: true
                color: "black"; offsetX: 2
                Text {
                    id: label; width: 300; wrapMode: Text.WordWrap; color: "transparent"
                    text: "stretch and hold ".repeat(400); font.pixelSize: 28
                }
            }
        })");
    ASSERT_TRUE(root);
    auto *shadow = root->findChild<voqa::TextShadow *>();
    ASSERT_TRUE(shadow);
    const QImage picture = shadow->picture();
    const QRectF placed = shadow->pictureRect();
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(picture.height(), 4096) << picture.size().width() << "x" << picture.size().height();
    EXPECT_LE(picture.width(), 4096);
    EXPECT_GT(placed.height(), 1000) << "the shadow covers many lines, not only the first";
    EXPECT_FALSE(dark(scene.grab()).isEmpty()) << "the first lines cast their shadow";
}

} // namespace

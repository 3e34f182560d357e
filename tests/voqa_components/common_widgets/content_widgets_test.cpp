/*
 * Qt Quick widget tests that build short QML snippets in the WidgetTest fixture's scene and check
 * the resulting items. Each test loads its QML with load(), reaches named items through find() or
 * voqa::test::findItem(), and then checks properties, geometry, pixels sampled from scene->grab(),
 * or reactions to mouse events sent to scene->window at points mapped by scenePoint. Several
 * looping tests replace scene with a fresh QmlScene before each load, so find() cannot return an
 * item left over from an earlier case. Pixel checks use exact equality on flat fills and a
 * colourDistance below 30 where an exact match isn't expected.
 */
#include "widget_fixture.h"

#include <gtest/gtest.h>

namespace {

using voqa::test::colourDistance;
using voqa::test::QmlScene;

// An empty subclass that groups these tests under their own suite while reusing WidgetTest's load,
// find, scene and setColors.
class ContentWidgets : public voqa::test::WidgetTest {};

// Both containers get the same onTapped handler, so the final count shows which one emitted it:
// one click each should give 1, not 2.
TEST_F(ContentWidgets, RoundedContainerTapsOnlyWhenTappable) {
    auto *root = load(R"(
        Column {
            property int taps: 0
            RoundedContainer { objectName: "plain"; width: 100; height: 60; onTapped: parent.taps++ }
            RoundedContainer { objectName: "tappable"; width: 100; height: 60; tappable: true; onTapped: parent.taps++ }
        })");
    ASSERT_TRUE(root);
    auto *plainInk = voqa::test::findItem(find("plain"), "ink");
    auto *tapInk = voqa::test::findItem(find("tappable"), "ink");
    // The ink child's enabled flag follows tappable, so the plain container draws no ripple.
    EXPECT_FALSE(plainInk->property("enabled").toBool()) << "no ripple unless tappable";
    EXPECT_TRUE(tapInk->property("enabled").toBool());
    // The point (50, 30) is the centre of each 100x60 container, well clear of the rounded
    // corners.
    QTest::mouseClick(&scene->window, Qt::LeftButton, {}, scene->scenePoint(find("plain"), QPointF(50, 30)));
    QTest::mouseClick(&scene->window, Qt::LeftButton, {},
                      scene->scenePoint(find("tappable"), QPointF(50, 30)));
    EXPECT_EQ(root->property("taps").toInt(), 1);
}

TEST_F(ContentWidgets, RoundedContainerDefaultsAndOverrides) {
    ASSERT_TRUE(load(R"(
        Column {
            RoundedContainer { objectName: "card"; Item { width: 80; height: 40 } }
            RoundedContainer { objectName: "row"; borderRadius: 10; color: "#F9F7F4"; Item { width: 10; height: 10 } }
        })"));
    // The first container sets no size, radius or colour, so it shows the defaults: it takes the
    // 80x40 size of its child, a radius of 20 and white.
    auto *card = find("card");
    EXPECT_EQ(card->width(), 80) << "sized by its child";
    EXPECT_EQ(card->height(), 40);
    EXPECT_EQ(card->property("borderRadius").toReal(), 20);
    EXPECT_EQ(card->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(find("row")->property("borderRadius").toReal(), 10);
    // Grabbing the window checks that the overridden colour is actually painted, not only stored
    // in the property.
    const QImage img = scene->grab();
    // The point (5, 5) is the centre of the 10x10 row, so the radius-10 corners cannot change the
    // sampled pixel.
    EXPECT_EQ(img.pixelColor(scene->scenePoint(find("row"), QPointF(5, 5))), QColor(0xF9F7F4));
}

TEST_F(ContentWidgets, IconStatusScalesItsTick) {
    // Each pair is a badge size and its expected tick size; in both cases the tick is 8 smaller,
    // 25 to 17 and 35 to 27.
    for (auto [size, icon] : {std::pair{25, 17}, std::pair{35, 27}}) {
        // A fresh scene for each size, so find("doneIcon") cannot return the tick of the previous
        // badge.
        scene = std::make_unique<QmlScene>(QSize(100, 100));
        auto *badge = load(QByteArray("IconStatus { size: ") + QByteArray::number(size) + " }");
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->width(), size);
        auto *tick = find("doneIcon");
        ASSERT_TRUE(tick);
        EXPECT_EQ(tick->width(), icon);
        EXPECT_EQ(tick->height(), icon);
        // The sample point (3, size / 2), for example (3, 12) for size 25, lies near the disc's
        // left edge and away from the centred tick.
        const QImage img = scene->grab();
        // Teal disc, white tick at the centre.
        EXPECT_LT(colourDistance(img.pixelColor(badge->mapToScene(QPointF(3, size / 2)).toPoint()),
                                 QColor(0x00CCB8)),
                  30);
    }
}

TEST_F(ContentWidgets, InstructionsListNodesAndConnectors) {
    // items is a QML array literal pasted into the snippet; count is the expected timeline count
    // and connectors the number of visible connectors, one fewer than the items (3 items give 2, 1
    // gives 0).
    struct Case {
        const char *items;
        int count;
        int connectors;
    };
    for (const Case &c :
         {Case{"[]", 0, 0}, Case{"['Stand tall']", 1, 0}, Case{"['Stand tall', 'Brace', 'Lift']", 3, 2}}) {
        scene = std::make_unique<QmlScene>(QSize(390, 400));
        auto *list =
            load(QByteArray("InstructionsList { width: 390; height: 250; color: '#3E66B9'; items: ") +
                 c.items + " }");
        ASSERT_TRUE(list) << c.items;
        auto *timeline = find("timeline");
        ASSERT_TRUE(timeline);
        EXPECT_EQ(timeline->property("count").toInt(), c.count) << c.items;
        // The timeline is inset by 40 on each side: x is 40 and the width is 390 - 80 = 310.
        EXPECT_EQ(timeline->x(), 40);
        EXPECT_EQ(timeline->width(), 390 - 80);
        int connectors = 0;
        // Connectors are found by objectName prefix, and only visible ones are counted, so hidden
        // connectors don't raise the total; each must be the list colour at half alpha.
        for (auto *item : QmlScene::descendants(list))
            if (item->objectName().startsWith("connector") && item->isVisible()) {
                ++connectors;
                EXPECT_EQ(item->property("color").value<QColor>(),
                          QColor::fromRgbF(0x3E / 255.0, 0x66 / 255.0, 0xB9 / 255.0, 0.5));
            }
        EXPECT_EQ(connectors, c.connectors) << c.items;
        // With no items the whole list collapses to an implicit height of 0.
        if (c.count == 0) {
            EXPECT_EQ(list->implicitHeight(), 0);
        }
    }
}

TEST_F(ContentWidgets, CheckboxTileReportsTheFlippedValue) {
    // The first tile starts unticked and the second ticked; reports gathers every value passed to
    // onChanged, in order.
    auto *root = load(R"(
        Item {
            width: 390; height: 200
            property var reports: []
            CircleCheckboxListTile {
                objectName: "tile"; width: 342
                title: "Timing Cues"; subtitle: "Countdowns and half-way notifications"; titleColor: "#172957"
                value: false
                onChanged: v => reports.push(v)
            }
            CircleCheckboxListTile {
                objectName: "ticked"; y: 100; width: 342
                title: "Form Tips"; subtitle: "Guidance on setting up each exercise "; titleColor: "#172957"
                value: true
                onChanged: v => reports.push(v)
            }
        })");
    ASSERT_TRUE(root);
    // A tap on the text does nothing; only the box reacts.
    QTest::mouseClick(&scene->window, Qt::LeftButton, {}, scene->scenePoint(find("tile"), QPointF(30, 10)));
    auto *box = voqa::test::findItem(find("tile"), "checkCircle");
    // (12.5, 12.5) is the centre of the check circle, taken as 25 wide, as the mapping below
    // shows.
    QTest::mouseClick(&scene->window, Qt::LeftButton, {}, scene->scenePoint(box, QPointF(12.5, 12.5)));
    auto *ticked = voqa::test::findItem(find("ticked"), "checkCircle");
    QTest::mouseClick(&scene->window, Qt::LeftButton, {}, scene->scenePoint(ticked, QPointF(12.5, 12.5)));
    // The text click adds nothing, the first box flips false to true and the second true to false,
    // giving [true, false].
    EXPECT_EQ(root->property("reports").toList(), (QVariantList{true, false}));
    // The box's point x = 25 maps to 342, the tile's width, so a 25-wide box ends flush with the
    // row's right edge.
    EXPECT_EQ(box->mapToItem(find("tile"), QPointF(25, 0)).x(), 342) << "box at the row's end";
}

TEST_F(ContentWidgets, CustomSliderColoursFollowTheTheme) {
    auto *slider = load("CustomSlider { width: 300; height: 40; min: 1; max: 4; values: [1] }");
    ASSERT_TRUE(slider);
    // With no theme overrides the track is one colour and the fill and handle another; the
    // activeBar gradient runs from the track colour to the fill colour.
    EXPECT_EQ(slider->property("trackColor").value<QColor>(), QColor(0xF6E0A6));
    EXPECT_EQ(slider->property("fillColor").value<QColor>(), QColor(0x3E66B9)) << "the assessments colour";
    EXPECT_EQ(slider->property("handleColor").value<QColor>(), QColor(0x3E66B9));
    auto *fill = find("activeBar");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->property("startColor").value<QColor>(), QColor(0xF6E0A6));
    EXPECT_EQ(fill->property("endColor").value<QColor>(), QColor(0x3E66B9));

    // After setColors the three properties take the new theme values, so they stay bound to the
    // theme rather than being fixed when the slider is created.
    setColors(voqa::Json{{"slider_input_color", "#112233"},
                         {"slider_input_background_color", "#445566"},
                         {"slider_input_icon_color", "#778899"}});
    EXPECT_EQ(slider->property("fillColor").value<QColor>(), QColor(0x112233));
    EXPECT_EQ(slider->property("trackColor").value<QColor>(), QColor(0x445566));
    EXPECT_EQ(slider->property("handleColor").value<QColor>(), QColor(0x778899));
}

TEST_F(ContentWidgets, CustomSliderReportsWholeStepsWhileDragged) {
    auto *root = load(R"(
        Item {
            width: 390; height: 200
            property var reports: []
            CustomSlider {
                objectName: "answer"; x: 10; y: 50; width: 335; height: 40
                min: 1; max: 5; values: [1]
                onDragging: (handle, lower, upper) => reports.push([handle, lower])
            }
        })");
    ASSERT_TRUE(root);
    // The drag goes to the inner slider item named custom-slider, inside the CustomSlider wrapper.
    auto *inner = find("custom-slider");
    ASSERT_TRUE(inner) << "the slider is keyed custom-slider";
    auto *handle = voqa::test::findItem(inner, "handle0");
    // The grab point (17.5, 17.5) is the handle's centre, taken as 35 across.
    const QPoint grab = scene->scenePoint(handle, QPointF(17.5, 17.5));
    QTest::mousePress(&scene->window, Qt::LeftButton, {}, grab);
    // The travel of 300 is taken as the 335 width minus the 35 handle; with min 1 and max 5 that
    // is 4 steps of 75 px.
    QTest::mouseMove(&scene->window, grab + QPoint(150, 0)); // 300 px of travel: 75 px per step
    QTest::mouseRelease(&scene->window, Qt::LeftButton, {}, grab + QPoint(150, 0));
    const QVariantList reports = root->property("reports").toList();
    ASSERT_FALSE(reports.isEmpty());
    // Only the last report is checked, because reports may also arrive during the move; it holds
    // handle index 0 and lower value 1 + 150 / 75 = 3.
    EXPECT_EQ(reports.last().toList(), (QVariantList{0, 3.0}));
}

TEST_F(ContentWidgets, CustomSliderWithAnEmptyRangeIsDisabledAtItsStart) {
    // Both ranges have min equal to max, one at 0 and one at 1, so the slider has no steps to move
    // through.
    for (const char *range : {"min: 0; max: 0; values: [0]", "min: 1; max: 1; values: [1]"}) {
        scene = std::make_unique<QmlScene>(QSize(390, 200));
        auto *root = load(QByteArray("Item { width: 390; height: 200; property int reports: 0\n"
                                     "CustomSlider { objectName: 'answer'; width: 335; height: 40; ") +
                          range + "; onDragging: reports++ } }");
        ASSERT_TRUE(root) << range;
        auto *slider = find("answer");
        EXPECT_FALSE(slider->property("usable").toBool()) << range;
        auto *handle = voqa::test::findItem(find("custom-slider"), "handle0");
        EXPECT_EQ(handle->x(), 0) << range;
        // Clicking at (300, 20), far along the track, must not emit onDragging when the slider is
        // not usable.
        QTest::mouseClick(&scene->window, Qt::LeftButton, {}, scene->scenePoint(slider, QPointF(300, 20)));
        EXPECT_EQ(root->property("reports").toInt(), 0) << range;
        // In the unusable state the inactiveBar item does not exist at all, not just hidden.
        EXPECT_EQ(voqa::test::findItem(find("custom-slider"), "inactiveBar"), nullptr)
            << "the disabled bars replace the coloured ones";
    }
}

TEST_F(ContentWidgets, PlaceholdersHaveTheirSkeletonSizes) {
    ASSERT_TRUE(load(R"(
        Column {
            width: 390
            GridContentPlaceholder { objectName: "grid"; width: 390 }
            ListTileContentPlaceholder { objectName: "tile"; width: 390 }
            TitlePlaceholder { objectName: "title"; width: 390; barWidth: 200 }
        })"));
    // The expected heights are sums of the skeleton parts: 12 + 16 + 150 + 24 = 202 for the grid,
    // 108 + 12 = 120 for the tile and 24 + 8 + 12 = 44 for the title.
    EXPECT_EQ(find("grid")->implicitHeight(), 12 + 16 + 150 + 24);
    EXPECT_EQ(find("tile")->implicitHeight(), 108 + 12);
    EXPECT_EQ(find("title")->implicitHeight(), 24 + 8 + 12);
    auto *titleBar = voqa::test::findItem(find("title"), "titleBar");
    EXPECT_EQ(titleBar->width(), 200);
    // A 200-wide bar centred in 390 starts at (390 - 200) / 2 = 95.
    EXPECT_EQ(titleBar->mapToItem(find("title"), QPointF(0, 0)).x(), (390 - 200) / 2.0) << "centred";
    auto *picture = voqa::test::findItem(find("tile"), "picture");
    EXPECT_EQ(picture->mapToItem(find("tile"), QPointF(0, 0)), QPointF(16, 14));
    int cards = 0;
    // Cards are matched by exact objectName, and the grid must hold 3, each 150 wide with a radius
    // of 20.
    for (auto *item : QmlScene::descendants(find("grid")))
        if (item->objectName() == "card") {
            ++cards;
            EXPECT_EQ(item->width(), 150);
            EXPECT_EQ(item->property("radius").toReal(), 20);
        }
    EXPECT_EQ(cards, 3);
}

TEST_F(ContentWidgets, EmptyStatesShowTheirTexts) {
    ASSERT_TRUE(load(R"(
        Column {
            Item { width: 390; height: 375; EmptyVideo { objectName: "video" } }
            Item { width: 82; height: 82; EmptyImage { objectName: "image"; anchors.fill: parent } }
        })"));
    auto *videoText = voqa::test::findItem(find("video"), "emptyText");
    EXPECT_EQ(videoText->property("text").toString(), "No video found for this exercise");
    // The video's empty picture has a fixed height of 85, while the image's picture is fitted to
    // its 82x82 box.
    EXPECT_EQ(voqa::test::findItem(find("video"), "emptyPicture")->height(), 85);
    EXPECT_EQ(voqa::test::findItem(find("image"), "emptyText")->property("text").toString(),
              "No image found");
    auto *picture = voqa::test::findItem(find("image"), "emptyPicture");
    // 16 in all is taken off the 82 box, so the picture can be at most 66 wide.
    EXPECT_LE(picture->width(), 82 - 16) << "shrunk into the padding";
    // loaded being true shows the picture asset was found and loaded, not only given a size.
    EXPECT_TRUE(picture->property("loaded").toBool());
    const QImage img = scene->grab();
    // The video's background at (20, 20) is sampled before any of its centred content.
    EXPECT_EQ(img.pixelColor(scene->scenePoint(find("video"), QPointF(20, 20))), QColor(0xF9F7F4)) << "beige";
}

// The empty picture clips only a box too small for its words, so the cards of a list draw theirs together.
TEST_F(ContentWidgets, EmptyImageClipsOnlyWhatSpillsOut) {
    struct Case {
        const char *box;
        bool clips;
    };
    // The two roomy boxes don't clip; a box only 16 high or only 6 wide is too small for the
    // words, so it clips.
    const Case cases[] = {
        {"width: 82; height: 82", false},
        {"width: 240; height: 120", false},
        {"width: 82; height: 16", true},
        {"width: 6; height: 82", true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(load(QByteArray("Item { ") + c.box +
                         "; EmptyImage { objectName: 'image'; anchors.fill: parent } }"))
            << c.box;
        EXPECT_EQ(find("image")->clip(), c.clips) << c.box;
    }
}

TEST_F(ContentWidgets, CircularProgressIndicatorStrokesTheCircleOfItsBox) {
    ASSERT_TRUE(load(R"(
        Item {
            width: 200; height: 200
            CircularProgressIndicator { objectName: "plain" }
            CircularProgressIndicator {
                objectName: "large"; x: 50; y: 50; width: 100; height: 100
                strokeWidth: 20; color: "#172957"; running: false
            }
        })"));
    // The toolkit's indicator: 36 across, a stroke of 4, in the primary colour.
    auto *plain = find("plain");
    EXPECT_EQ(plain->width(), 36);
    EXPECT_EQ(plain->height(), 36);
    EXPECT_EQ(plain->property("strokeWidth").toReal(), 4);
    EXPECT_EQ(plain->property("color").value<QColor>(), QColor(0x3E66B9));
    EXPECT_TRUE(plain->property("running").toBool());

    // At rest the arc runs clockwise from the top through three quarters: its stroke is centred on the
    // circle inscribed in the box, so it reaches from 40 to 60 from the centre.
    auto *large = find("large");
    const QImage img = scene->grab();
    // Returns the grabbed pixel at an offset from the large indicator's centre, (50, 50) in its
    // 100x100 box.
    const auto at = [&](QPointF fromCentre) {
        return img.pixelColor(scene->scenePoint(large, QPointF(50, 50) + fromCentre));
    };
    // Down, right and left are tested; straight up is left out because that is where the arc
    // starts.
    for (QPointF direction : {QPointF(0, 1), QPointF(1, 0), QPointF(-1, 0)}) {
        SCOPED_TRACE(testing::Message() << direction.x() << "," << direction.y());
        // 42 and 58 sit 2 px inside each edge of the 40 to 60 band, and 35 and 65 lie 5 px outside
        // it, so edge smoothing cannot affect the samples.
        EXPECT_LT(colourDistance(at(direction * 42), QColor(0x172957)), 30);
        EXPECT_LT(colourDistance(at(direction * 58), QColor(0x172957)), 30);
        EXPECT_EQ(at(direction * 35), QColor(Qt::white));
        EXPECT_EQ(at(direction * 65), QColor(Qt::white));
    }
    // The quarter before the top is open.
    EXPECT_EQ(at(QPointF(-35, -35)), QColor(Qt::white));

    // The running one turns about its centre (off the UI thread, where the window renders on a thread of
    // its own: its rotation is told once it stops); the stopped one stays at rest.
    auto *turning = voqa::test::findItem(plain, "progressArc");
    ASSERT_TRUE(turning);
    // The arc rotates about its centre, so turning it keeps the ring in place inside its box.
    EXPECT_EQ(turning->transformOrigin(), QQuickItem::Center);
    int frames = 0;
    // The connection uses the arc as its context object, so it ends if the arc is destroyed before
    // the window stops swapping frames.
    QObject::connect(&scene->window, &QQuickWindow::frameSwapped, turning, [&] { ++frames; });
    // Waits up to 5 seconds for three swapped frames, so the rotation animation has had frames in
    // which to advance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames >= 3; }, 5000));
    plain->setProperty("running", false);
    EXPECT_GT(turning->rotation(), 0);
    // The large indicator was created with running false, so its arc never leaves rotation 0.
    EXPECT_EQ(voqa::test::findItem(large, "progressArc")->rotation(), 0);
}

TEST_F(ContentWidgets, AssessmentLoadingShowsTheLargeNavyIndicator) {
    // The loading screen's indicator uses the same 100 size, stroke of 20, colour and running
    // state as the large configured indicator in the previous test.
    ASSERT_TRUE(load("AssessmentLoading { width: 390; height: 844 }"));
    auto *indicator = find("loadingIndicator");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->width(), 100);
    EXPECT_EQ(indicator->height(), 100);
    EXPECT_EQ(indicator->property("strokeWidth").toReal(), 20);
    EXPECT_EQ(indicator->property("color").value<QColor>(), QColor(0x172957));
    EXPECT_TRUE(indicator->property("running").toBool());
}

} // namespace

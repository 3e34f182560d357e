#include "voqa_components/common_widgets/content/shadows.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

namespace {

using voqa::ShadowSpec;
namespace shadows = voqa::shadows;

TEST(ShadowRule, HiddenShadowsBecomeThePlainDefault) {
    for (const ShadowSpec *own :
         {&shadows::roundedContainer, &shadows::iconStatus, &shadows::slider, &shadows::instructionDot,
          &shadows::checkboxTile, &shadows::controlsCard, &shadows::tileCollapsed, &shadows::tileExpanded}) {
        EXPECT_EQ(shadows::pick(false, *own), *own);
        EXPECT_EQ(shadows::pick(true, *own), (ShadowSpec{QColor::fromRgba(0xFF000000), 0, 0, 0, 0}));
    }
    // The table of the shared widgets.
    EXPECT_EQ(shadows::roundedContainer, (ShadowSpec{QColor::fromRgba(0x29000000), 2, 3, 6, 0}));
    EXPECT_EQ(shadows::instructionDot, (ShadowSpec{QColor::fromRgba(0x29000000), 0, 2, 4, 0}));
    EXPECT_EQ(shadows::checkboxTile, (ShadowSpec{QColor::fromRgba(0x14000000), 0, 3, 6, 0}));
    EXPECT_EQ(shadows::tileExpanded, (ShadowSpec{QColor::fromRgba(0x29000000), 4, 6, 12, 0}));
}

TEST(ShadowRule, ElevationTakesTheLevelAtOrBelow) {
    EXPECT_TRUE(shadows::elevation(0).isEmpty());
    EXPECT_TRUE(shadows::elevation(-2).isEmpty());
    const auto three = shadows::elevation(3);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[1], (ShadowSpec{QColor::fromRgba(0x24000000), 0, 3, 4, 0}));
    EXPECT_EQ(shadows::elevation(5), shadows::elevation(4));
    EXPECT_EQ(shadows::elevation(30), shadows::elevation(8));
}

struct ShadowCase {
    const char *name;
    const char *qml;
    const char *shadowItem;
    const ShadowSpec *own;
};

void expectShadow(QQuickItem *item, const ShadowSpec &expected, bool drawn, const char *name) {
    ASSERT_TRUE(item) << name;
    EXPECT_EQ(item->property("color").value<QColor>(), expected.color) << name;
    EXPECT_EQ(item->property("offsetX").toReal(), expected.offsetX) << name;
    EXPECT_EQ(item->property("offsetY").toReal(), expected.offsetY) << name;
    EXPECT_EQ(item->property("blur").toReal(), expected.blur) << name;
    EXPECT_EQ(item->property("spread").toReal(), expected.spread) << name;
    EXPECT_EQ(item->property("drawn").toBool(), drawn) << name;
}

const ShadowCase kCases[] = {
    {"rounded container", "RoundedContainer { width: 100; height: 60 }", "shadow",
     &shadows::roundedContainer},
    {"status icon", "Item { IconStatus { objectName: 'badge'; size: 25 } }", "badge", &shadows::iconStatus},
    {"slider handle", "CustomSlider { width: 300; height: 40; min: 1; max: 5; values: [2] }", "handleShadow",
     &shadows::slider},
    {"slider track", "CustomSlider { width: 300; height: 40; min: 1; max: 5; values: [2] }",
     "inactiveTrackShadow", &shadows::slider},
    {"slider fill", "CustomSlider { width: 300; height: 40; min: 1; max: 5; values: [2] }",
     "activeTrackShadow", &shadows::slider},
    {"instruction dot", "InstructionsList { width: 300; height: 200; items: ['one'] }", "dotShadow",
     &shadows::instructionDot},
    {"checkbox tile", "CircleCheckboxListTile { width: 300; title: 'Timing Cues' }", "checkCircle",
     &shadows::checkboxTile},
    {"closed expanded tile", "ExpandedTile { width: 300; controller: ExpandedTileController {} }", "tileCard",
     &shadows::tileCollapsed},
};

class SharedWidgetShadows : public voqa::test::WidgetTest {};

TEST_F(SharedWidgetShadows, FollowTheHideDropShadowSwitch) {
    for (const ShadowCase &c : kCases) {
        scene = std::make_unique<voqa::test::QmlScene>(QSize(390, 844));
        setColors(voqa::Json::object());
        ASSERT_TRUE(load(c.qml)) << c.name;
        expectShadow(find(c.shadowItem), *c.own, true, c.name);
        setColors(voqa::Json{{"hide_drop_shadow", true}});
        expectShadow(find(c.shadowItem), shadows::plain, false, c.name);
    }
}

TEST_F(SharedWidgetShadows, OpenTileCarriesTheDeeperShadow) {
    auto *tile =
        load("ExpandedTile { width: 300; controller: ExpandedTileController { objectName: 'ctl' } }");
    ASSERT_TRUE(tile);
    QMetaObject::invokeMethod(tile->property("controller").value<QObject *>(), "toggle");
    scene->settle();
    expectShadow(find("tileCard"), shadows::tileExpanded, true, "open tile");
    setColors(voqa::Json{{"hide_drop_shadow", true}});
    expectShadow(find("tileCard"), shadows::plain, false, "open tile, hidden");
}

TEST_F(SharedWidgetShadows, CallersShadowIgnoresTheSwitch) {
    setColors(voqa::Json{{"hide_drop_shadow", true}});
    ASSERT_TRUE(load("RoundedContainer { width: 100; height: 60; "
                     "boxShadow: Shadows.displayText; shadowFollowsTheme: false }"));
    expectShadow(find("shadow"), ShadowSpec{QColor::fromRgba(0x29000000), 0, 3, 6, 0}, true, "given shadow");
}

} // namespace

/*
 * Tests ExpandedTileController and ExpandedTileListState first directly in C++, then through the
 * ExpandedTileList QML component. The controller holds one tile's expanded flag and signals every
 * change; the list state owns a controller per item. A tile first toggles its own controller, and
 * the list then gets tileTapped and closes tiles so that no more than maxOpened stay open,
 * reporting the open ones through openedTilesControllers. The view tests tap tile headers and
 * check isExpanded, the tile state and header geometry.
 */
#include "voqa_components/common_widgets/lists/expanded_tile.h"
#include "widget_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using voqa::ExpandedTileController;
using voqa::ExpandedTileListState;

// collapse() on an already collapsed tile still emits, so three operations give three signals.
TEST(ExpandedTileController, NotifiesOnEveryOperation) {
    ExpandedTileController c;
    QSignalSpy spy(&c, &ExpandedTileController::isExpandedChanged);
    c.collapse();
    EXPECT_FALSE(c.isExpanded());
    c.toggle();
    EXPECT_TRUE(c.isExpanded());
    c.toggle();
    EXPECT_FALSE(c.isExpanded());
    EXPECT_EQ(spy.count(), 3);
}

// Returns a raw pointer that each caller wraps in a unique_ptr; by default only one tile may be
// open.
ExpandedTileListState *makeList(int count) {
    auto *s = new ExpandedTileListState;
    s->setItemCount(count);
    s->setMaxOpened(1);
    return s;
}

// The tile toggles its own controller, then the list applies its rule.
void tap(ExpandedTileListState &s, int index) {
    // The order matches the tile: its controller flips first, and tileTapped then applies the
    // list's limit.
    s.controllerAt(index)->toggle();
    s.tileTapped(index);
}

TEST(ExpandedTileListState, OpeningASecondTileClosesTheFirst) {
    std::unique_ptr<ExpandedTileListState> s(makeList(4));
    EXPECT_TRUE(s->openedTilesControllers().isEmpty());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(s->controllerAt(i)->isExpanded());
    tap(*s, 1);
    tap(*s, 3);
    EXPECT_FALSE(s->controllerAt(1)->isExpanded());
    EXPECT_TRUE(s->controllerAt(3)->isExpanded());
    EXPECT_EQ(s->openedTilesControllers(), (QList<QObject *>{s->controllerAt(3)}));
}

TEST(ExpandedTileListState, ClosingTheOpenTileLeavesOthersAlone) {
    std::unique_ptr<ExpandedTileListState> s(makeList(3));
    tap(*s, 2);
    tap(*s, 2);
    EXPECT_TRUE(s->openedTilesControllers().isEmpty());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(s->controllerAt(i)->isExpanded());
}

TEST(ExpandedTileListState, MoreOpenTilesWhenAllowed) {
    std::unique_ptr<ExpandedTileListState> s(makeList(4));
    s->setMaxOpened(2);
    tap(*s, 0);
    tap(*s, 1);
    // At the limit the most recently opened tile closes, not the oldest, so the open list becomes
    // [0, 2].
    tap(*s, 2); // the one opened last (1) closes
    EXPECT_TRUE(s->controllerAt(0)->isExpanded());
    EXPECT_FALSE(s->controllerAt(1)->isExpanded());
    EXPECT_EQ(s->openedTilesControllers(), (QList<QObject *>{s->controllerAt(0), s->controllerAt(2)}));
}

TEST(ExpandedTileListState, AGrowingCountGetsControllersInsteadOfAnIndexPastTheEnd) {
    std::unique_ptr<ExpandedTileListState> s(makeList(2));
    ExpandedTileController *first = s->controllerAt(0);
    // An index past the count gets nullptr, and tileTapped(5) on a two-item list has no effect.
    EXPECT_EQ(s->controllerAt(2), nullptr);
    s->tileTapped(5); // ignored
    s->setItemCount(3);
    ASSERT_NE(s->controllerAt(2), nullptr);
    // Growing the count adds controllers for the new items and keeps the existing pointers
    // unchanged.
    EXPECT_EQ(s->controllerAt(0), first) << "existing controllers are kept";
}

// Four question tiles as the session builder makes them; tile 2 is disabled.
const char *kTileList = R"(
    Item {
        width: 390; height: 844
        property int taps: 0
        ExpandedTileList {
            objectName: "list"
            width: 390
            itemCount: 4
            maxOpened: 1
            itemBuilder: ExpandedTile {
                property int index
                objectName: "tile" + index
                expansionDuration: 0
                enabled: index !== 2
                title: Text { text: "Question"; height: 30 }
                trailing: Rectangle { width: 25; height: 25 }
                content: Rectangle { implicitHeight: 100; color: "orange" }
            }
        }
    })";

class ExpandedTileListView : public voqa::test::WidgetTest {
protected:
    // Clicks the header at (40, 20), then settles; with expansionDuration 0 the tile has its final
    // size once settled.
    void tapTile(int index) {
        auto *header = voqa::test::findItem(find(QStringLiteral("tile%1").arg(index)), "header");
        ASSERT_TRUE(header);
        QTest::mouseClick(&scene->window, Qt::LeftButton, {}, scene->scenePoint(header, QPointF(40, 20)));
        scene->settle();
    }
    bool open(int index) {
        return find(QStringLiteral("tile%1").arg(index))->property("isExpanded").toBool();
    }
    QQuickItem *part(int index, const char *name) {
        return voqa::test::findItem(find(QStringLiteral("tile%1").arg(index)), name);
    }
};

TEST_F(ExpandedTileListView, OneTileOpenAtATime) {
    ASSERT_TRUE(load(kTileList));
    auto *state = find("list")->property("state").value<ExpandedTileListState *>();
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->openedTilesControllers().isEmpty());
    tapTile(1);
    EXPECT_TRUE(open(1));
    // The content's implicit height of 100 plus 24 of padding gives 124.
    EXPECT_EQ(part(1, "contentArea")->height(), 124) << "content 100 plus 24 below";
    tapTile(3);
    EXPECT_FALSE(open(1));
    EXPECT_TRUE(open(3));
    EXPECT_EQ(part(1, "contentArea")->height(), 0);
    EXPECT_EQ(state->openedTilesControllers(), (QList<QObject *>{state->controllerAt(3)}));
    tapTile(3);
    EXPECT_FALSE(open(3));
    EXPECT_TRUE(state->openedTilesControllers().isEmpty());
}

TEST_F(ExpandedTileListView, DisabledTileIgnoresTaps) {
    ASSERT_TRUE(load(kTileList));
    tapTile(0);
    // Tile 2 is disabled by its index !== 2 binding, so this tap neither opens it nor closes tile
    // 0.
    tapTile(2);
    EXPECT_FALSE(open(2));
    EXPECT_TRUE(open(0)) << "the open tile stays open";
}

TEST_F(ExpandedTileListView, OpenHeaderHasSquareBottomCorners) {
    ASSERT_TRUE(load(kTileList));
    EXPECT_FALSE(part(0, "squareBottom")->isVisible()) << "closed header is rounded on all corners";
    tapTile(0);
    auto *header = part(0, "header");
    auto *headerSquare = voqa::test::findItem(header, "squareBottom");
    EXPECT_TRUE(headerSquare->isVisible());
    auto *contentBox = part(0, "contentBox");
    EXPECT_TRUE(voqa::test::findItem(contentBox, "squareTop")->isVisible());
    EXPECT_FALSE(voqa::test::findItem(contentBox, "squareBottom")->isVisible())
        << "content area rounded at the bottom";
    // Header geometry: margin 16 left and right, 4 above; padding 24 around the row.
    auto *card = part(0, "tileCard");
    EXPECT_EQ(card->x(), 16);
    EXPECT_EQ(card->y(), 4);
    // The card is inset 16 on each side, so it is 390 - 32 = 358 wide; the header is the 30-high
    // title plus 24 of padding above and below.
    EXPECT_EQ(card->width(), 390 - 32);
    EXPECT_EQ(header->height(), 30 + 48);
}

} // namespace

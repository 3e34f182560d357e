#include "voqa_components/common_widgets/lists/radio_expansion_state.h"
#include "widget_fixture.h"

#include <QAccessible>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

using voqa::RadioExpansionState;

QVariantList reports(std::initializer_list<std::pair<int, bool>> calls) {
    QVariantList out;
    for (auto [index, open] : calls)
        out.append(QVariant(QVariantList{index, open}));
    return out;
}

// Panels told apart by the number each row shows.
class Values : public QStandardItemModel {
public:
    explicit Values(std::initializer_list<int> values) { set(values); }
    void set(std::initializer_list<int> values) {
        clear();
        for (int value : values)
            appendRow(new QStandardItem(QString::number(value)));
    }
};

// The state of each panel, as the list view asks for it row by row.
struct Shown {
    QList<bool> expanded, before, after;
    bool operator==(const Shown &) const = default;
};
Shown shown(const RadioExpansionState &s) {
    Shown out;
    for (int i = 0; i < s.count(); ++i) {
        out.expanded.append(s.isExpanded(i));
        out.before.append(s.gapBefore(i));
        out.after.append(s.gapAfter(i));
    }
    return out;
}

class RadioExpansionStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.setValueRole("display");
        state.setModel(&values);
    }
    Values values{10, 20, 30};
    RadioExpansionState state;
};

TEST_F(RadioExpansionStateTest, StartsClosedWithoutGaps) {
    EXPECT_FALSE(state.openValue().isValid());
    const QList<bool> none{false, false, false};
    EXPECT_EQ(shown(state), (Shown{none, none, none}));
}

TEST_F(RadioExpansionStateTest, OpeningAnotherPanelClosesTheOpenOneFirst) {
    EXPECT_EQ(state.tap(0), reports({{0, true}}));
    EXPECT_EQ(state.tap(2), reports({{0, false}, {2, true}}));
    EXPECT_EQ(shown(state).expanded, (QList<bool>{false, false, true}));
    EXPECT_EQ(state.openValue(), QVariant(30));
}

TEST_F(RadioExpansionStateTest, TappingTheOpenPanelClosesItOnce) {
    state.tap(1);
    EXPECT_EQ(state.tap(1), reports({{1, false}}));
    EXPECT_EQ(shown(state).expanded, (QList<bool>{false, false, false}));
}

TEST_F(RadioExpansionStateTest, GapsSurroundAnOpenPanelOnlyTowardsClosedNeighbours) {
    struct Case {
        int open;
        QList<bool> before, after;
    };
    for (const Case &c : {Case{0, {false, false, false}, {true, false, false}},
                          Case{1, {false, true, false}, {false, true, false}},
                          Case{2, {false, false, true}, {false, false, false}}}) {
        RadioExpansionState s;
        Values rows{1, 2, 3};
        s.setModel(&rows);
        s.setValueRole("display");
        s.tap(c.open);
        EXPECT_EQ(shown(s).before, c.before) << "open " << c.open;
        EXPECT_EQ(shown(s).after, c.after) << "open " << c.open;
    }
}

TEST_F(RadioExpansionStateTest, OpenValueSurvivesNewRowsAndTellsItsPanels) {
    values.set({7, 8, 9});
    state.tap(1);
    int changes = 0;
    QObject::connect(&state, &RadioExpansionState::changed, [&] { ++changes; });
    values.set({9, 8}); // rebuilt rows, the same option 8 now second
    EXPECT_GT(changes, 0);
    EXPECT_EQ(shown(state).expanded, (QList<bool>{false, true}));
    EXPECT_TRUE(state.tap(5).isEmpty()) << "a tap past the end does nothing";
}

TEST_F(RadioExpansionStateTest, ValuesPastThirtyTwoBitsStayApart) {
    const qint64 wide = qint64(1) << 40;
    QStandardItemModel rows;
    for (qint64 value : {wide, wide + 1})
        rows.appendRow(new QStandardItem(QString::number(value)));
    state.setModel(&rows);
    state.tap(1);
    EXPECT_EQ(shown(state).expanded, (QList<bool>{false, true}));
    EXPECT_EQ(state.openValue(), QVariant(wide + 1));
}

// Three options as the drop-down answer builds them: tap allowed except on the selected option.
const char *kList = R"(
    Item {
        id: page
        width: 390; height: 800
        property var calls: []
        property int selected: -1
        VoqaExpansionPanelList {
            id: panels
            valueRole: "value"
            animationDuration: 0
            model: ListModel {
                ListElement { value: 11; name: "A"; tappable: true; colour: "red" }
                ListElement { value: 12; name: "B"; tappable: true; colour: "green" }
                ListElement { value: 13; name: "C"; tappable: false; colour: "blue" }
            }
            onExpansionCallback: (index, open) => {
                calls.push([index, open]);
                if (open) page.selected = index;
            }
        }
        ListView {
            objectName: "list"
            width: 358; height: 800
            model: panels.model
            delegate: VoqaExpansionPanelRadio {
                id: panel
                required property string name
                required property bool tappable
                required property string colour
                width: 358
                list: panels
                canTapOnHeader: tappable && page.selected !== index
                headerBuilder: Text { property bool isExpanded; text: panel.name; height: 60 }
                body: Rectangle { implicitHeight: 80; color: panel.colour }
            }
        }
    })";

class ExpansionPanelList : public voqa::test::WidgetTest {
protected:
    QQuickItem *panelPart(int panel, const char *part) {
        auto *slot = find(QStringLiteral("panel%1").arg(panel));
        return slot ? voqa::test::findItem(slot, QString::fromLatin1(part)) : nullptr;
    }
    void tapHeader(int panel) {
        auto *row = panelPart(panel, "headerRow");
        ASSERT_TRUE(row);
        QTest::mouseClick(&scene->window, Qt::LeftButton, {}, scene->scenePoint(row, QPointF(20, 20)));
        scene->settle();
    }
};

TEST_F(ExpansionPanelList, HeaderTapsOpenOnePanelAtATime) {
    auto *root = load(kList);
    ASSERT_TRUE(root);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panelPart(i, "bodyArea")->height(), 0) << i;
        EXPECT_EQ(panelPart(i, "gapBefore")->height(), 0) << i;
        EXPECT_EQ(panelPart(i, "gapAfter")->height(), 0) << i;
    }
    tapHeader(0);
    EXPECT_EQ(panelPart(0, "bodyArea")->height(), 80);
    EXPECT_EQ(panelPart(0, "gapAfter")->height(), 16);
    EXPECT_EQ(panelPart(0, "expandIcon")->property("isExpanded").toBool(), true);
    tapHeader(0); // the open, selected option ignores taps
    EXPECT_EQ(panelPart(0, "bodyArea")->height(), 80);
    tapHeader(1);
    EXPECT_EQ(panelPart(0, "bodyArea")->height(), 0);
    EXPECT_EQ(panelPart(1, "bodyArea")->height(), 80);
    EXPECT_EQ(panelPart(1, "gapBefore")->height(), 16);
    EXPECT_EQ(panelPart(1, "gapAfter")->height(), 16);
    tapHeader(2); // no header taps on this one
    const QVariantList calls = root->property("calls").toList();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].toList(), (QVariantList{0, true}));
    EXPECT_EQ(calls[1].toList(), (QVariantList{0, false}));
    EXPECT_EQ(calls[2].toList(), (QVariantList{1, true}));
}

TEST_F(ExpansionPanelList, HeaderBuilderSeesTheOpenState) {
    auto *root = load(kList);
    ASSERT_TRUE(root);
    auto *header = panelPart(0, "headerRow");
    ASSERT_TRUE(header);
    QQuickItem *text = nullptr;
    for (auto *item : voqa::test::QmlScene::descendants(header))
        if (item->property("isExpanded").isValid() && item->property("text").toString() == "A")
            text = item;
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->property("isExpanded").toBool());
    tapHeader(0);
    EXPECT_TRUE(text->property("isExpanded").toBool());
}

TEST_F(ExpansionPanelList, IconOfAPanelWithoutHeaderTapsIsLabelled) {
    ASSERT_TRUE(load(kList));
    EXPECT_EQ(panelPart(2, "expandIconBox")->property("semanticsLabel").toString(), "Expand");
    EXPECT_EQ(panelPart(1, "expandIconBox")->property("semanticsLabel").toString(), "")
        << "a tappable header is the button itself";
    tapHeader(0);
    EXPECT_EQ(panelPart(0, "expandIconBox")->property("semanticsLabel").toString(), "Collapse")
        << "the selected option cannot be tapped and reads as open";
}

TEST_F(ExpansionPanelList, OpeningAnimatesTheBodyOpen) {
    QByteArray qml = kList;
    qml.replace("animationDuration: 0", "animationDuration: 200");
    ASSERT_TRUE(load(qml));
    tapHeader(0);
    auto *body = panelPart(0, "bodyArea");
    EXPECT_TRUE(QTest::qWaitFor([&] { return body->height() == 80; }, 3000));
}

} // namespace

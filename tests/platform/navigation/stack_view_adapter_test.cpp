#include "platform/navigation/stack_view_adapter.h"

#include "platform/navigation/back_taker.h"
#include "platform/navigation/page_navigator.h"

#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace voqa::navigation;

namespace {

constexpr int kWaitMs = 3000;

// A StackView in a shown offscreen window, the navigator and its adapter.
class StackViewAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile page(dir.filePath(QStringLiteral("Page.qml")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("import QtQuick\nItem { property string title; objectName: 'page-' + title }\n");
        page.close();
        pageUrl = QUrl::fromLocalFile(page.fileName());

        dialogComponent.setData(
            "import QtQuick\nItem { property string message; objectName: 'dialog-' + message\n"
            "  Rectangle { objectName: 'card'; width: 100; height: 100; anchors.centerIn: parent } }\n",
            QUrl());
        ASSERT_TRUE(dialogComponent.isReady()) << dialogComponent.errorString().toStdString();

        QQmlComponent viewComponent(&engine);
        viewComponent.setData(
            "import QtQuick\nimport QtQuick.Controls\nStackView { width: 390; height: 844 }\n", QUrl());
        view.reset(qobject_cast<QQuickItem *>(viewComponent.create()));
        ASSERT_TRUE(view) << viewComponent.errorString().toStdString();
        window.resize(390, 844);
        view->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        adapter = std::make_unique<StackViewAdapter>(navigator, view.get());
    }

    void TearDown() override {
        adapter.reset();
        view.reset();
    }

    Route page(const QString &title) {
        return Route{.name = title, .source = pageUrl, .properties = {{QStringLiteral("title"), title}}};
    }

    Route dialog(const QString &message, bool dismissible = false) {
        return Route{.name = message,
                     .component = &dialogComponent,
                     .properties = {{QStringLiteral("message"), message}},
                     .dialog = true,
                     .barrierColor = QColor::fromRgba(0x80000000),
                     .barrierDismissible = dismissible};
    }

    int depth() const { return view->property("depth").toInt(); }
    QQuickItem *currentItem() const { return view->property("currentItem").value<QQuickItem *>(); }
    quint64 topId() const { return navigator.entries().constLast().id; }
    QQuickItem *topItem() const { return adapter->itemFor(topId()); }

    QTemporaryDir dir;
    QUrl pageUrl;
    QQmlEngine engine;
    QQmlComponent dialogComponent{&engine};
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    Navigator navigator;
    std::unique_ptr<StackViewAdapter> adapter;
};

// A page's own back action, as a page item would hold it.
class Taker : public BackTaker {
public:
    using BackTaker::BackTaker;
    bool wanted = true;
    int taken = 0;
    bool takesBack() const override { return wanted; }
    void takeBack() override { ++taken; }
};

bool waitDestroyed(const QPointer<QQuickItem> &item) {
    return QTest::qWaitFor([&] { return item.isNull(); }, kWaitMs);
}

} // namespace

TEST_F(StackViewAdapterTest, PushAndPopCreateAndDestroyPages) {
    navigator.push(page("a"));
    ASSERT_EQ(depth(), 1);
    QPointer<QQuickItem> a = currentItem();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->objectName(), "page-a");
    EXPECT_EQ(topItem(), a);

    auto b = navigator.push(page("b"));
    EXPECT_EQ(depth(), 2);
    QPointer<QQuickItem> bItem = currentItem();
    ASSERT_TRUE(bItem);
    EXPECT_EQ(bItem->objectName(), "page-b");

    navigator.pop(5);
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(waitDestroyed(bItem));
    EXPECT_EQ(currentItem(), a);
    EXPECT_EQ(voqa::test::await(std::move(b)), QVariant(5));
}

TEST_F(StackViewAdapterTest, ReplacementAndResetSwapThePages) {
    navigator.push(page("a"));
    navigator.push(page("b"));
    QPointer<QQuickItem> a = adapter->itemFor(navigator.entries().at(0).id);
    QPointer<QQuickItem> b = currentItem();

    navigator.pushReplacement(page("c"));
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(currentItem()->objectName(), "page-c");
    EXPECT_TRUE(waitDestroyed(b));
    EXPECT_TRUE(a);

    navigator.reset(page("root"));
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(currentItem()->objectName(), "page-root");
    EXPECT_TRUE(waitDestroyed(a));
}

TEST_F(StackViewAdapterTest, DialogsStayOverTheVisiblePageBeneath) {
    navigator.push(page("a"));
    QPointer<QQuickItem> a = currentItem();
    auto result = navigator.push(dialog("leave"));

    EXPECT_EQ(depth(), 1) << "a dialog must not go on the StackView";
    QPointer<QQuickItem> dialogItem = topItem();
    QPointer<QQuickItem> barrier = adapter->barrierFor(topId());
    ASSERT_TRUE(dialogItem);
    ASSERT_TRUE(barrier);
    EXPECT_EQ(dialogItem->objectName(), "dialog-leave");
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(barrier->isVisible());
    EXPECT_EQ(barrier->property("color").value<QColor>(), QColor::fromRgba(0x80000000));
    EXPECT_EQ(dialogItem->size(), view->size()) << "the dialog's item spans the view";
    EXPECT_GT(barrier->z(), a->z());

    // A page pushed over the dialog covers it until it is popped again.
    navigator.push(page("b"));
    EXPECT_EQ(depth(), 2);
    EXPECT_FALSE(barrier->isVisible());
    navigator.pop();
    EXPECT_TRUE(barrier->isVisible());

    navigator.pop(false);
    EXPECT_TRUE(waitDestroyed(barrier));
    EXPECT_TRUE(dialogItem.isNull());
    EXPECT_EQ(voqa::test::await(std::move(result)), QVariant(false));
    EXPECT_EQ(currentItem(), a);
}

TEST_F(StackViewAdapterTest, PopUntilRemovesPagesAndDialogsAbove) {
    navigator.push(page("assessments"));
    navigator.push(page("assessment"));
    QPointer<QQuickItem> assessment = currentItem();
    navigator.push(dialog("done"));
    QPointer<QQuickItem> barrier = adapter->barrierFor(topId());

    ASSERT_TRUE(navigator.popUntil("assessments"));
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(currentItem()->objectName(), "page-assessments");
    EXPECT_TRUE(waitDestroyed(assessment));
    EXPECT_TRUE(waitDestroyed(barrier));
}

TEST_F(StackViewAdapterTest, ATapOnTheBarrierPopsOnlyADismissibleDialog) {
    navigator.push(page("a"));
    for (bool dismissible : {false, true}) {
        SCOPED_TRACE(dismissible ? "dismissible" : "not dismissible");
        navigator.push(dialog("d", dismissible));
        QPointer<QQuickItem> barrier = adapter->barrierFor(topId());
        // A tap outside the card; the barrier takes input while it is still fading in.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 20));
        if (dismissible) {
            EXPECT_EQ(navigator.names(), QStringList{"a"});
            EXPECT_TRUE(waitDestroyed(barrier));
        } else {
            EXPECT_EQ(navigator.names(), (QStringList{"a", "d"}));
            navigator.pop();
        }
    }
}

TEST_F(StackViewAdapterTest, ABrokenPageStillTakesItsPlace) {
    navigator.push(page("a"));
    navigator.push(Route{.name = "missing", .source = QUrl::fromLocalFile(dir.filePath("Missing.qml"))});
    EXPECT_EQ(depth(), 2);
    navigator.pop();
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(currentItem()->objectName(), "page-a");
}

TEST_F(StackViewAdapterTest, WhatAPageOrDialogHoldsFindsItsOwnRoute) {
    navigator.push(page("a"));
    const quint64 a = topId();
    auto *inside = new QQuickItem(currentItem());
    QObject plain(inside);
    EXPECT_EQ(PageNavigator::of(inside).entryId(), a);
    EXPECT_EQ(PageNavigator::of(&plain).entryId(), a);

    navigator.push(dialog("leave"));
    auto *card = topItem()->findChild<QQuickItem *>(QStringLiteral("card"));
    ASSERT_TRUE(card);
    EXPECT_EQ(PageNavigator::of(card).entryId(), topId());
    EXPECT_EQ(PageNavigator::of(card).page().entryId(), a);

    QObject loose;
    EXPECT_FALSE(PageNavigator::of(&loose).isBound());
}

TEST_F(StackViewAdapterTest, TheBackKeyRunsTheTopRoutesOwnBackAction) {
    navigator.push(page("a"));
    navigator.push(page("b"));
    auto *taker = new Taker(currentItem());
    navigator.backKey();
    EXPECT_EQ(taker->taken, 1);
    EXPECT_EQ(navigator.names(), (QStringList{"a", "b"}));

    // A dialog over the page is asked first; without an action of its own it is popped.
    navigator.push(dialog("sheet"));
    navigator.backKey();
    EXPECT_EQ(taker->taken, 1);
    EXPECT_EQ(navigator.names(), (QStringList{"a", "b"}));

    taker->wanted = false;
    navigator.backKey();
    EXPECT_EQ(navigator.names(), QStringList{"a"});
}

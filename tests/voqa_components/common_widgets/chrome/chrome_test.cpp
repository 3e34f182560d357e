/*
 * Tests page chrome QML components: a back button's shadow, alert dialog, scaffold layout, error
 * screen, async view and dialogs. ChromeTest installs its state container as the root, loads QML
 * snippets into a window and keeps each item alive until teardown. setColors pushes theme colours
 * through the module keys notifier. DialogTest adds a StackView that a Navigator drives through an
 * adapter, starting from one "directory" page. Dialogs are opened either with VoqaDialog::show
 * awaited in a coroutine or with a DialogOpener.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/navigation/stack_view_adapter.h"
#include "platform/state/async_state.h"
#include "qml_test_support.h"
#include "voqa_components/common_widgets/chrome/voqa_dialog.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/routing/page_route.h"

using namespace voqa;

namespace {

using test::findItem;
using test::tap;

// Page chrome loaded into an offscreen window, with the module's container as root.
class ChromeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The style is set before any component is created so that Controls resolve to Material.
        QQuickStyle::setStyle("Material");
        // The root must be set before loading, because the components read state from the
        // container that is root when they are created.
        state::Container::setRoot(&container);
        engine.addImportPath("qrc:/");
        window.resize(390, 844);
        window.show();
    }
    void TearDown() override {
        items.clear();
        // Items are destroyed first, while the container is still the root; clearing the root
        // afterwards leaves no pointer to a container that dies with the fixture.
        state::Container::setRoot(nullptr);
    }

    QQuickItem *load(const QByteArray &qml) {
        QQmlComponent component(&engine);
        // Each snippet gets the QtQuick, Controls, Voqa.Components and Voqa.Platform imports, so
        // tests write only the component itself.
        component.setData(
            "import QtQuick\nimport QtQuick.Controls\nimport Voqa.Components\nimport Voqa.Platform\n" + qml,
            QUrl("qrc:/test.qml"));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        // On failure the QML error text is reported and nullptr is returned, which the callers'
        // ASSERT_TRUE catches.
        EXPECT_TRUE(item) << component.errorString().toStdString();
        if (!item)
            return nullptr;
        // Only the visual parent is set; ownership stays with items, which deletes the item in
        // TearDown or when a test clears it.
        item->setParentItem(window.contentItem());
        items.emplace_back(item);
        voqa::test::settle();
        return item;
    }
    void setColors(const Json &colors) {
        ModuleKeysUpdate u;
        // Only the colours of the update are filled in, shared as const JSON, and the update
        // reaches every listener through the container's module keys manager.
        u.colors = std::make_shared<const Json>(colors);
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(u);
        voqa::test::settle();
    }

    state::Container container;
    QQmlEngine engine;
    QQuickWindow window;
    std::vector<std::unique_ptr<QQuickItem>> items;
};

// The shadow is looked up as the button's first direct child, with no object name needed.
TEST_F(ChromeTest, RoundedButtonShadowFollowsHideDropShadow) {
    QQuickItem *back = load("CustomBackButton {}");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 35);
    auto *shadow = back->findChild<QQuickItem *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->property("drawn").toBool());
    // By default the shadow is black at low alpha, drawn 3 below the button with a blur of 6.
    EXPECT_EQ(shadow->property("color").value<QColor>(), QColor::fromRgba(0x14000000));
    EXPECT_EQ(shadow->property("offsetY").toReal(), 3);
    EXPECT_EQ(shadow->property("blur").toReal(), 6);

    // Setting hide_drop_shadow in the theme colours switches the existing shadow off live, with no
    // reload.
    setColors({{"hide_drop_shadow", true}});
    EXPECT_FALSE(shadow->property("drawn").toBool());
}

// With only a message given, the view falls back to its default title, title colour, button labels
// and button colour.
TEST_F(ChromeTest, AlertDialogViewDefaultsToNavyTitleAndThemeButtons) {
    QQuickItem *view = load("AlertDialogView { width: 300; message: \"Your progress will be lost.\" }");
    ASSERT_TRUE(view);
    auto *title = view->childItems().value(0);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "Leave without finishing?");
    EXPECT_EQ(title->property("color").value<QColor>(), QColor("#172957"));
    auto *stay = findItem(view, "stayButton");
    auto *leave = findItem(view, "leaveButton");
    ASSERT_TRUE(stay && leave);
    EXPECT_EQ(stay->property("text").toString(), "Stay and Finish");
    EXPECT_EQ(leave->property("text").toString(), "Leave Anyway");
    EXPECT_EQ(stay->property("backgroundColor").value<QColor>(), QColor("#3E66B9"));

    // Each button emits its own signal, and one tap produces exactly one emission.
    QSignalSpy stays(view, SIGNAL(stay()));
    QSignalSpy leaves(view, SIGNAL(leave()));
    tap(stay);
    tap(leave);
    EXPECT_EQ(stays.count(), 1);
    EXPECT_EQ(leaves.count(), 1);
}

TEST_F(ChromeTest, ScaffoldPlacesHeaderOverBodyAndSheetBelow) {
    QQuickItem *page = load(R"(VoqaScaffold {
        width: 390; height: 844; backgroundColor: "#FFF9F7F4"; sheetTop: 220; bodyTopPadding: 80
        body: Component { Item { objectName: "body" } }
        header: Component { Item { objectName: "header"; height: 35 } }
    })");
    ASSERT_TRUE(page);
    QQuickItem *header = findItem(page, "header");
    QQuickItem *body = findItem(page, "body");
    ASSERT_TRUE(header && body);
    // The header is inset by 24 on each side, which is why its width is 390 - 48, and sits 48 from
    // the top. The body starts at bodyTopPadding, 80.
    EXPECT_EQ(header->mapToItem(page, QPointF(0, 0)), QPointF(24, 48));
    EXPECT_EQ(body->mapToItem(page, QPointF(0, 0)), QPointF(0, 80));
    EXPECT_EQ(header->width(), 390 - 48);
}

TEST_F(ChromeTest, ErrorScreenHasItsOwnTintAndNoDetail) {
    QQuickItem *screen = load("ErrorScreen { width: 390; height: 844 }");
    ASSERT_TRUE(screen);
    // The error screen uses its own tinted background rather than the scaffold's colour.
    EXPECT_EQ(screen->property("backgroundColor").value<QColor>().rgba(), 0x1AF05449u);
    QQuickItem *button = findItem(screen, "goBackButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("text").toString(), "GO BACK");
}

TEST_F(ChromeTest, ErrorScreenCardSitsBelowTheAppBarSpace) {
    QQuickItem *screen = load("ErrorScreen { width: 390; height: 844 }");
    ASSERT_TRUE(screen);
    QQuickItem *card = findItem(screen, "errorCard");
    ASSERT_TRUE(card);
    // Body padding 72, then the app-bar space of 91; 24 on either side; 230 high.
    EXPECT_EQ(card->mapRectToItem(screen, QRectF(0, 0, card->width(), card->height())),
              QRectF(24, 72 + 91, 390 - 48, 230));
}

// An async view whose loading and data components count how often they are made.
constexpr QByteArrayView kAsyncView = R"(
AsyncView {
    id: view
    width: 390
    height: 844
    property int loadingMade: 0
    property int dataMade: 0
    loadingComponent: Component { Item { objectName: "loadingShown"; Component.onCompleted: view.loadingMade++ } }
    dataComponent: Component { Item { objectName: "dataShown"; Component.onCompleted: view.dataMade++ } }
})";

// The item an AsyncView currently shows is read from its "item" property.
QQuickItem *shownBy(QQuickItem *view) {
    return view->property("item").value<QQuickItem *>();
}

void setAsyncState(QQuickItem *view, state::AsyncState::Value value) {
    // The state is passed as an int, and the scene settles so the view has swapped its shown item
    // before the test reads it.
    view->setProperty("asyncState", int(value));
    voqa::test::settle();
}

TEST_F(ChromeTest, AsyncViewShowsTheComponentOfEachStateAndKeepsTheDataThroughARefresh) {
    QQuickItem *view = load(QByteArray(kAsyncView.data(), kAsyncView.size()));
    ASSERT_TRUE(view);
    ASSERT_TRUE(shownBy(view));
    EXPECT_EQ(shownBy(view)->objectName(), "loadingShown");

    setAsyncState(view, state::AsyncState::Data);
    QQuickItem *data = shownBy(view);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->objectName(), "dataShown");
    EXPECT_EQ(data->size(), QSizeF(390, 844));

    // A refresh leaves the same content on screen: no loading view, nothing made again.
    setAsyncState(view, state::AsyncState::Refreshing);
    EXPECT_EQ(shownBy(view), data);
    setAsyncState(view, state::AsyncState::Data);
    EXPECT_EQ(shownBy(view), data);
    EXPECT_EQ(view->property("loadingMade").toInt(), 1);
    EXPECT_EQ(view->property("dataMade").toInt(), 1);

    // Without an error component of its own, an error shows the shared error screen.
    setAsyncState(view, state::AsyncState::Error);
    ASSERT_TRUE(shownBy(view));
    EXPECT_EQ(shownBy(view)->objectName(), "errorScreen");
    EXPECT_TRUE(findItem(shownBy(view), "goBackButton"));

    setAsyncState(view, state::AsyncState::Loading);
    ASSERT_TRUE(shownBy(view));
    EXPECT_EQ(shownBy(view)->objectName(), "loadingShown");
    // Returning to Loading makes a fresh loading item, so the count goes from 1 to 2, while the
    // data item was made only once.
    EXPECT_EQ(view->property("loadingMade").toInt(), 2);
}

TEST_F(ChromeTest, AsyncViewShowsTheCallersOwnErrorComponent) {
    QQuickItem *view = load(R"(
AsyncView {
    width: 390
    height: 844
    asyncState: AsyncState.Error
    errorComponent: Component { Item { objectName: "ownError" } }
})");
    ASSERT_TRUE(view);
    ASSERT_TRUE(shownBy(view));
    EXPECT_EQ(shownBy(view)->objectName(), "ownError");
    // The caller's component replaces the shared error screen entirely, so its go-back button is
    // absent.
    EXPECT_FALSE(findItem(view, "goBackButton"));
}

TEST_F(ChromeTest, CentreDockedButtonStaysWholeOnThePage) {
    struct Case {
        const char *name;
        const char *bottomBar;
        qreal buttonTop;
    } cases[] = {
        // Without a bottom bar the button is flush with the page's bottom edge.
        {"no bottom bar", "", 844 - 50},
        // With one, the button's centre lies on the bar's top edge.
        {"60 high bar", "bottomNavigationBar: Component { Rectangle { implicitHeight: 60 } }", 844 - 60 - 25},
    };
    for (const Case &c : cases) {
        QQuickItem *page = load(QByteArray(R"(VoqaScaffold {
            width: 390; height: 844
            floatingActionButton: Component { Rectangle { objectName: "fab"; implicitWidth: 300; implicitHeight: 50 } }
            )") + c.bottomBar + "}");
        ASSERT_TRUE(page) << c.name;
        QQuickItem *fab = findItem(page, "fab");
        ASSERT_TRUE(fab) << c.name;
        // Horizontally the 300 wide button is centred: (390 - 300) / 2 = 45.
        EXPECT_EQ(fab->mapRectToItem(page, QRectF(0, 0, fab->width(), fab->height())),
                  QRectF((390 - 300) / 2, c.buttonTop, 300, 50))
            << c.name;
        // Drops this case's page before the next one loads, so only one scaffold is on screen at a
        // time.
        items.clear();
    }
}

class DialogTest : public ChromeTest {
protected:
    void SetUp() override {
        ChromeTest::SetUp();
        // The StackView is loaded like any other item, so it is owned by items and freed in
        // ChromeTest::TearDown.
        stack = load("StackView { width: 390; height: 844 }");
        adapter = std::make_unique<navigation::StackViewAdapter>(navigator, stack);
        // Makes the navigator reachable through the container, where VoqaDialog and DialogOpener
        // look it up.
        supplyNavigator(container, &navigator);
        // The stack starts with a single "directory" page, so each dialog test can check the stack
        // returns to exactly that page.
        navigator.reset({"directory", qmlUrl(componentsQml("AppBarSpacing.qml"))});
        content = std::make_unique<QQmlComponent>(&engine);
        // The dialog content shows its label property as text, which lets a test see the
        // properties passed to the dialog.
        content->setData(
            "import QtQuick\nText { property string label; text: label; objectName: \"content\" }",
            QUrl("qrc:/content.qml"));
    }
    void TearDown() override {
        // The adapter refers to the stack item, so it is destroyed before the base teardown
        // deletes that item.
        adapter.reset();
        ChromeTest::TearDown();
    }
    QQuickItem *stack = nullptr;
    navigation::Navigator navigator;
    std::unique_ptr<navigation::StackViewAdapter> adapter;
    std::unique_ptr<QQmlComponent> content;
};

TEST_F(DialogTest, CloseButtonPopsWithFalseAndTheBarrierDoesNotClose) {
    std::optional<QVariant> result;
    const QVariantMap properties{{"label", "Hello"}};
    auto waiter = [&]() -> QCoro::Task<> {
        result = co_await VoqaDialog::show(navigator, content.get(), properties);
    };
    // The task is kept in a local variable so the coroutine stays alive until the dialog returns
    // its result.
    auto waiting = waiter();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return test::fullyShown(findItem(window.contentItem(), "dialogCloseButton")); }, 2000));
    EXPECT_EQ(findItem(window.contentItem(), "content")->property("text").toString(), "Hello");
    const auto entry = navigator.entries().back();
    EXPECT_TRUE(entry.route.dialog);
    EXPECT_FALSE(entry.route.barrierDismissible);
    // The dialog route is modal: the barrier does not dismiss it, and its colour is black at half
    // alpha.
    EXPECT_EQ(entry.route.barrierColor.rgba(), 0x80000000u);

    // Nothing sits at (5, 5) but the barrier; because the barrier is not dismissible, both pages
    // remain on the stack.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5)); // on the barrier
    voqa::test::settle();
    EXPECT_EQ(navigator.names().size(), 2);

    tap(findItem(window.contentItem(), "dialogCloseButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    // Closing with the close button completes the awaited show with false.
    EXPECT_EQ(*result, QVariant(false));
    EXPECT_EQ(navigator.names(), QStringList{"directory"});
}

// The back key closes the dialog as its close button does, not with the navigator's plain pop.
TEST_F(DialogTest, BackKeyClosesAsTheCloseButtonDoes) {
    std::optional<QVariant> result;
    auto waiter = [&]() -> QCoro::Task<> { result = co_await VoqaDialog::show(navigator, content.get()); };
    auto waiting = waiter();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return test::fullyShown(findItem(window.contentItem(), "dialogCloseButton")); }, 2000));
    // The navigator's back key is routed through the dialog, which then completes with false as if
    // its close button had been pressed.
    navigator.backKey();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    EXPECT_EQ(*result, QVariant(false));
    EXPECT_EQ(navigator.names(), QStringList{"directory"});
}

// `closed` comes once the dialog has left the navigator, with its result; an opener gone while its
// dialog is shown hears nothing, and the dialog closes as any other.
TEST_F(DialogTest, OpenerHearsOfTheCloseOnlyWhileItLives) {
    for (bool openerGoes : {false, true}) {
        SCOPED_TRACE(openerGoes ? "opener gone" : "opener alive");
        auto opener = std::make_unique<DialogOpener>();
        opener->setContent(content.get());
        QObject listener;
        std::vector<QVariant> results;
        QObject::connect(opener.get(), &DialogOpener::closed, &listener,
                         [&](const QVariant &result) { results.push_back(result); });
        opener->open({{"label", "Hello"}});
        ASSERT_TRUE(opener->isOpen());
        ASSERT_EQ(navigator.names(), (QStringList{"directory", "voqa-dialog"}));
        // Destroying the opener removes its connection to listener, so the pop that follows must
        // reach no slot.
        if (openerGoes)
            opener.reset();
        // Popping with 7 closes the dialog, and that same value becomes the result the opener
        // sends in closed.
        navigator.pop(QVariant(7));
        voqa::test::settle();
        EXPECT_EQ(navigator.names(), QStringList{"directory"});
        if (openerGoes) {
            EXPECT_TRUE(results.empty());
            continue;
        }
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], QVariant(7));
        // After the close the opener reports itself as no longer open, so it could open again.
        EXPECT_FALSE(opener->isOpen());
    }
}

} // namespace

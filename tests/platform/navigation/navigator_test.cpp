#include "platform/navigation/navigator.h"

#include "test_support.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace voqa::navigation;

namespace {

Route page(const QString &name) {
    return Route{.name = name, .source = QUrl(QStringLiteral("qrc:/p.qml"))};
}

// Every route change as the host traces it: "push a", "pop b".
class ChangeLog {
public:
    explicit ChangeLog(Navigator &navigator) {
        QObject::connect(&navigator, &Navigator::routeChanged,
                         [this](Navigator::RouteChange change, const QString &name) {
                             lines.append(Navigator::changeName(change) + QLatin1Char(' ') + name);
                         });
        QObject::connect(&navigator, &Navigator::stackChanged, [this] { ++stackChanges; });
    }
    QStringList lines;
    int stackChanges = 0;
};

// Stands in for a window: records the key events that get through its filters.
class KeyTarget : public QObject {
public:
    bool received = false;

protected:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            received = true;
        return QObject::event(event);
    }
};

bool isInvalidResult(const std::optional<QVariant> &result) {
    return result.has_value() && !result->isValid();
}

} // namespace

TEST(Navigator, PushCompletesWithTheResultGivenToPop) {
    Navigator navigator;
    ChangeLog log(navigator);
    auto root = navigator.push(page("a"));
    auto top = navigator.push(page("b"));
    // The route is on the stack as soon as push returns, awaited or not.
    EXPECT_EQ(navigator.names(), (QStringList{"a", "b"}));
    EXPECT_EQ(navigator.currentName(), "b");
    EXPECT_TRUE(navigator.canPop());

    EXPECT_TRUE(navigator.pop(42));
    EXPECT_EQ(voqa::test::await(std::move(top)), QVariant(42));
    EXPECT_EQ(navigator.names(), QStringList{"a"});
    EXPECT_EQ(log.lines, (QStringList{"push a", "push b", "pop b"}));
    EXPECT_EQ(log.stackChanges, 3);
}

TEST(Navigator, TheAwaitingCodeResumesOnALaterTurn) {
    Navigator navigator;
    navigator.push(page("a"));
    bool resumed = false;
    auto pushAndWait = [](Navigator *navigator, bool *resumed) -> QCoro::Task<> {
        co_await navigator->push(page("dialog"));
        *resumed = true;
    };
    auto waiter = pushAndWait(&navigator, &resumed);
    navigator.pop(true);
    EXPECT_FALSE(resumed) << "resumed inside pop()";
    EXPECT_TRUE(QTest::qWaitFor([&] { return resumed; }, 2000));
}

TEST(Navigator, ResultsGoToTheRightRouteAmongRoutesOfOneName) {
    Navigator navigator;
    navigator.push(page("root"));
    auto lower = navigator.push(page("same"));
    auto upper = navigator.push(page("same"));
    navigator.pop(QStringLiteral("upper"));
    navigator.pop(QStringLiteral("lower"));
    EXPECT_EQ(voqa::test::await(std::move(upper)), QVariant(QStringLiteral("upper")));
    EXPECT_EQ(voqa::test::await(std::move(lower)), QVariant(QStringLiteral("lower")));
}

TEST(Navigator, TheLastRouteIsNeverPopped) {
    Navigator navigator;
    EXPECT_FALSE(navigator.canPop());
    EXPECT_FALSE(navigator.pop());
    EXPECT_EQ(navigator.currentName(), QString());

    auto root = navigator.push(page("a"));
    ChangeLog log(navigator);
    EXPECT_FALSE(navigator.canPop());
    EXPECT_FALSE(navigator.pop(1));
    EXPECT_EQ(navigator.names(), QStringList{"a"});
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(log.stackChanges, 0);
}

TEST(Navigator, PushReplacementCompletesTheReplacedRoute) {
    Navigator navigator;
    navigator.push(page("a"));
    auto replaced = navigator.push(page("b"));
    ChangeLog log(navigator);
    auto next = navigator.pushReplacement(page("c"));
    EXPECT_TRUE(isInvalidResult(voqa::test::await(std::move(replaced))));
    EXPECT_EQ(navigator.names(), (QStringList{"a", "c"}));
    EXPECT_EQ(log.lines, QStringList{"replace c"});

    navigator.pop(7);
    EXPECT_EQ(voqa::test::await(std::move(next)), QVariant(7));

    // On an empty navigator a replacement is a plain push.
    Navigator empty;
    ChangeLog emptyLog(empty);
    empty.pushReplacement(page("first"));
    EXPECT_EQ(empty.names(), QStringList{"first"});
    EXPECT_EQ(emptyLog.lines, QStringList{"push first"});
}

TEST(Navigator, PopUntilPopsDownToTheNamedRoute) {
    Navigator navigator;
    navigator.push(page("a"));
    navigator.push(page("b"));
    auto c = navigator.push(page("c"));
    auto d = navigator.push(page("d"));
    ChangeLog log(navigator);

    EXPECT_TRUE(navigator.popUntil("b"));
    EXPECT_EQ(navigator.names(), (QStringList{"a", "b"}));
    EXPECT_EQ(log.lines, (QStringList{"pop d", "pop c"}));
    EXPECT_EQ(log.stackChanges, 1);
    EXPECT_TRUE(isInvalidResult(voqa::test::await(std::move(c))));
    EXPECT_TRUE(isInvalidResult(voqa::test::await(std::move(d))));

    // Already on top: nothing to do. Not on the stack: nothing is popped, and the caller is told.
    EXPECT_TRUE(navigator.popUntil("b"));
    EXPECT_FALSE(navigator.popUntil("assessments"));
    EXPECT_EQ(navigator.names(), (QStringList{"a", "b"}));
    EXPECT_EQ(log.lines.size(), 2);
    EXPECT_EQ(log.stackChanges, 1);
}

TEST(Navigator, PopUntilStopsAtTheNearestRouteOfThatName) {
    Navigator navigator;
    for (const char *name : {"x", "b", "x", "c"})
        navigator.push(page(name));
    EXPECT_TRUE(navigator.popUntil("x"));
    EXPECT_EQ(navigator.names(), (QStringList{"x", "b", "x"}));
}

TEST(Navigator, ResetStartsOverOnANewRoot) {
    Navigator navigator;
    auto a = navigator.push(page("a"));
    auto b = navigator.push(page("b"));
    ChangeLog log(navigator);
    navigator.reset(page("assessments"));
    EXPECT_EQ(navigator.names(), QStringList{"assessments"});
    EXPECT_FALSE(navigator.canPop());
    EXPECT_EQ(log.lines, (QStringList{"pop b", "pop a", "push assessments"}));
    EXPECT_EQ(log.stackChanges, 1);
    EXPECT_TRUE(isInvalidResult(voqa::test::await(std::move(a))));
    EXPECT_TRUE(isInvalidResult(voqa::test::await(std::move(b))));
}

TEST(Navigator, RoutesLeftWhenTheNavigatorGoesCompleteInvalid) {
    auto navigator = std::make_unique<Navigator>();
    auto a = navigator->push(page("a"));
    auto b = navigator->push(page("b"));
    navigator.reset();
    EXPECT_TRUE(isInvalidResult(voqa::test::await(std::move(a))));
    EXPECT_TRUE(isInvalidResult(voqa::test::await(std::move(b))));
}

TEST(Navigator, BackPopsOrLeaves) {
    Navigator navigator;
    int leaves = 0;
    navigator.setLeaveHandler([&leaves] { ++leaves; });
    navigator.push(page("a"));
    navigator.push(page("b"));
    navigator.back();
    EXPECT_EQ(navigator.names(), QStringList{"a"});
    EXPECT_EQ(leaves, 0);
    navigator.back();
    EXPECT_EQ(navigator.names(), QStringList{"a"});
    EXPECT_EQ(leaves, 1);

    navigator.setLeaveHandler({});
    navigator.back(); // nothing installed: nothing happens
    EXPECT_EQ(leaves, 1);
}

TEST(Navigator, BackAndEscapeKeysActOncePerPress) {
    struct Case {
        const char *label;
        QEvent::Type type;
        int key;
        bool autoRepeat;
        bool handled;
        int pops;
    };
    const Case cases[] = {
        {"escape press", QEvent::KeyPress, Qt::Key_Escape, false, true, 1},
        {"back press", QEvent::KeyPress, Qt::Key_Back, false, true, 1},
        {"held escape repeats", QEvent::KeyPress, Qt::Key_Escape, true, true, 0},
        {"escape release", QEvent::KeyRelease, Qt::Key_Escape, false, true, 0},
        {"other key", QEvent::KeyPress, Qt::Key_A, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        for (bool throughFilter : {false, true}) {
            Navigator navigator;
            navigator.push(page("a"));
            navigator.push(page("b"));
            QKeyEvent event(c.type, c.key, Qt::NoModifier, QString(), c.autoRepeat);
            bool handled = false;
            if (throughFilter) {
                KeyTarget window;
                window.installEventFilter(&navigator);
                QCoreApplication::sendEvent(&window, &event);
                handled = !window.received;
            } else {
                handled = navigator.handleKeyEvent(&event);
            }
            EXPECT_EQ(handled, c.handled);
            EXPECT_EQ(navigator.names().size(), 2 - c.pops);
        }
    }
}

TEST(Navigator, EscapeOnTheLastRouteLeaves) {
    Navigator navigator;
    int leaves = 0;
    navigator.setLeaveHandler([&leaves] { ++leaves; });
    navigator.push(page("a"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(navigator.handleKeyEvent(&escape));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(navigator.names(), QStringList{"a"});
}

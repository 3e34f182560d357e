#include "platform/navigation/page_navigator.h"

#include "test_support.h"

#include <functional>
#include <gtest/gtest.h>

using namespace voqa::navigation;

namespace {

Route pageRoute(const QString &name) {
    return Route{.name = name, .source = QUrl(QStringLiteral("qrc:/p.qml"))};
}

Route dialog(const QString &name) {
    Route route = pageRoute(name);
    route.dialog = true;
    return route;
}

// Where the acting page "P" stands when it acts.
enum class Standing { Live, Popped, UnderItsDialog, CoveredByAPage, Replaced };

// A navigator holding "root" and the page "P" in `standing`, and P's handle.
struct Stage {
    Navigator navigator;
    PageNavigator p;
    int leaves = 0;

    explicit Stage(Standing standing) {
        navigator.setLeaveHandler([this] { ++leaves; });
        navigator.reset(pageRoute("root"));
        navigator.push(pageRoute("P"));
        p = PageNavigator(&navigator, navigator.topEntryId());
        switch (standing) {
        case Standing::Live:
            break;
        case Standing::Popped:
            navigator.pop();
            break;
        case Standing::UnderItsDialog:
            navigator.push(dialog("D"));
            break;
        case Standing::CoveredByAPage:
            navigator.push(pageRoute("Q"));
            break;
        case Standing::Replaced:
            navigator.pushReplacement(pageRoute("R"));
            break;
        }
    }
};

struct Case {
    Standing standing;
    const char *action;
    std::function<void(const PageNavigator &)> act;
    QStringList after;
};

} // namespace

TEST(PageNavigator, APageNavigatesOnlyAsItself) {
    const auto push = [](const PageNavigator &p) { p.push(pageRoute("X")); };
    const auto replace = [](const PageNavigator &p) { p.pushReplacement(pageRoute("X")); };
    const auto pop = [](const PageNavigator &p) { p.pop(); };
    const auto showDialog = [](const PageNavigator &p) { p.push(dialog("sheet")); };
    const std::vector<Case> cases = {
        {Standing::Live, "push", push, {"root", "P", "X"}},
        {Standing::Live, "replace", replace, {"root", "X"}},
        {Standing::Live, "pop", pop, {"root"}},
        {Standing::Live, "dialog", showDialog, {"root", "P", "sheet"}},
        // Gone: nothing it asks changes the pages below it.
        {Standing::Popped, "push", push, {"root"}},
        {Standing::Popped, "replace", replace, {"root"}},
        {Standing::Popped, "pop", pop, {"root"}},
        {Standing::Popped, "dialog", showDialog, {"root"}},
        {Standing::Replaced, "push", push, {"root", "R"}},
        {Standing::Replaced, "replace", replace, {"root", "R"}},
        {Standing::Replaced, "pop", pop, {"root", "R"}},
        // Its own dialogs go with it; what it opens goes on top of them.
        {Standing::UnderItsDialog, "push", push, {"root", "P", "D", "X"}},
        {Standing::UnderItsDialog, "replace", replace, {"root", "X"}},
        {Standing::UnderItsDialog, "pop", pop, {"root"}},
        {Standing::UnderItsDialog, "dialog", showDialog, {"root", "P", "D", "sheet"}},
        // Another page is in front: the page the user looks at stays.
        {Standing::CoveredByAPage, "push", push, {"root", "P", "Q"}},
        {Standing::CoveredByAPage, "replace", replace, {"root", "P", "Q"}},
        {Standing::CoveredByAPage, "pop", pop, {"root", "P", "Q"}},
        {Standing::CoveredByAPage, "dialog", showDialog, {"root", "P", "Q"}},
    };
    for (const Case &c : cases) {
        Stage stage(c.standing);
        c.act(stage.p);
        EXPECT_EQ(stage.navigator.names(), c.after) << int(c.standing) << " " << c.action;
    }
}

TEST(PageNavigator, ARefusedPushCompletesAtOnceWithoutAResult) {
    Stage stage(Standing::Popped);
    const std::optional<QVariant> result = voqa::test::await(stage.p.push(pageRoute("X")));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isValid());
}

TEST(PageNavigator, ThePopResultGoesToThePageNotToItsDialogs) {
    Navigator navigator;
    navigator.reset(pageRoute("root"));
    auto shown = navigator.push(pageRoute("P"));
    const PageNavigator p(&navigator, navigator.topEntryId());
    auto sheet = navigator.push(dialog("D"));
    EXPECT_TRUE(p.pop(7));
    EXPECT_EQ(voqa::test::await(std::move(shown)), QVariant(7));
    EXPECT_FALSE(voqa::test::await(std::move(sheet))->isValid());
}

TEST(PageNavigator, BackLeavesOnlyFromTheLivePageAtTheRoot) {
    Stage stage(Standing::Live);
    const PageNavigator root(&stage.navigator, stage.navigator.entries().front().id);
    root.back(); // covered by P
    EXPECT_EQ(stage.leaves, 0);
    stage.p.back();
    EXPECT_EQ(stage.navigator.names(), QStringList{"root"});
    stage.p.back(); // gone
    EXPECT_EQ(stage.leaves, 0);
    root.back();
    EXPECT_EQ(stage.leaves, 1);
    EXPECT_EQ(stage.navigator.names(), QStringList{"root"});
}

TEST(PageNavigator, ADialogFindsThePageItWasShownOverAndTheOneBelow) {
    Navigator navigator;
    navigator.reset(pageRoute("root"));
    navigator.push(pageRoute("P"));
    const quint64 p = navigator.topEntryId();
    navigator.push(dialog("D"));
    const PageNavigator d(&navigator, navigator.topEntryId());
    EXPECT_EQ(d.page().entryId(), p);
    EXPECT_EQ(d.pageBelow().entryId(), navigator.entries().front().id);
    // The dialog goes, then the page it was shown over gives its place to another.
    const PageNavigator shownOver = d.page();
    EXPECT_TRUE(d.pop());
    shownOver.pushReplacement(pageRoute("next"));
    EXPECT_EQ(navigator.names(), (QStringList{"root", "next"}));
}

TEST(PageNavigator, TheBackKeyGoesToTheTopRoutesOwnAction) {
    Navigator navigator;
    int leaves = 0;
    navigator.setLeaveHandler([&] { ++leaves; });
    navigator.reset(pageRoute("root"));
    navigator.push(pageRoute("P"));
    QList<quint64> asked;
    bool take = true;
    navigator.setBackKeyHandler([&](quint64 top) {
        asked.append(top);
        return take;
    });
    navigator.backKey();
    EXPECT_EQ(navigator.names(), (QStringList{"root", "P"}));
    EXPECT_EQ(asked, QList<quint64>{navigator.topEntryId()});
    take = false; // nothing of its own: the key pops, then leaves
    navigator.backKey();
    navigator.backKey();
    EXPECT_EQ(navigator.names(), QStringList{"root"});
    EXPECT_EQ(leaves, 1);
}

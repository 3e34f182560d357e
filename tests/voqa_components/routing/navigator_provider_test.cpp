#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/navigation/navigator.h"
#include "platform/state/state.h"
#include "voqa_components/features/relief/relief_page.h"
#include "voqa_components/routing/navigator_provider.h"

using namespace voqa;

namespace {

navigation::Route named(const char *name) {
    navigation::Route route;
    route.name = name;
    return route;
}

// The welcome page's model in `container`, as its page would hold it.
struct WelcomePage {
    explicit WelcomePage(std::shared_ptr<state::Container> container) : scope(std::move(container)) {
        model.setScope(&scope);
        model.start();
    }
    state::Scope scope;
    ReliefWelcomeModel model;
};

// Two runs of the module side by side, a scope of the first with a navigator of its own and one without:
// the flow opens on the navigator the model's container was given, and on no other.
TEST(NavigatorProvider, AViewModelNavigatesOnItsOwnContainersNavigatorOnly) {
    navigation::Navigator first, second, scoped;
    auto firstRun = std::make_shared<state::Container>();
    supplyNavigator(*firstRun, &first);
    auto secondRun = std::make_shared<state::Container>();
    supplyNavigator(*secondRun, &second);
    auto ownScope =
        std::make_shared<state::Container>(std::vector{navigatorOverride(scoped)}, firstRun.get());
    auto plainScope = std::make_shared<state::Container>(std::vector<state::Override>{}, firstRun.get());

    struct Case {
        const char *name;
        std::shared_ptr<state::Container> container;
        navigation::Navigator *expected;
    };
    const std::vector<Case> cases{{"first run", firstRun, &first},
                                  {"second run", secondRun, &second},
                                  {"scope with its own navigator", ownScope, &scoped},
                                  {"scope of the first run", plainScope, &first}};
    for (const Case &c : cases) {
        for (navigation::Navigator *n : {&first, &second, &scoped})
            n->reset(named("relief"));
        WelcomePage page(c.container);
        page.model.openFlow(7);
        for (navigation::Navigator *n : {&first, &second, &scoped}) {
            const QStringList expected =
                n == c.expected ? QStringList{"relief", "relief-flow"} : QStringList{"relief"};
            EXPECT_EQ(n->names(), expected) << c.name;
        }
    }
}

// A container given no navigator, or one that is gone since, leaves the model nothing to navigate on;
// a navigator supplied later is the one it then uses.
TEST(NavigatorProvider, WithoutALiveNavigatorAViewModelDoesNothingUntilOneIsGiven) {
    auto gone = std::make_unique<navigation::Navigator>();
    auto goneOverride = std::make_unique<navigation::Navigator>();
    struct Case {
        const char *name;
        std::shared_ptr<state::Container> container;
    };
    const std::vector<Case> cases{
        {"none given", std::make_shared<state::Container>()},
        {"given, then destroyed", std::make_shared<state::Container>()},
        {"overridden, then destroyed",
         std::make_shared<state::Container>(std::vector{navigatorOverride(*goneOverride)})},
    };
    supplyNavigator(*cases[1].container, gone.get());
    gone.reset();
    goneOverride.reset();

    for (const Case &c : cases) {
        WelcomePage page(c.container);
        EXPECT_EQ(navigatorOf(*c.container), nullptr) << c.name;
        page.model.openFlow(7);

        navigation::Navigator later;
        later.reset(named("relief"));
        supplyNavigator(*c.container, &later);
        page.model.openFlow(7);
        EXPECT_EQ(later.names(), (QStringList{"relief", "relief-flow"})) << c.name;
    }
}

} // namespace

#pragma once

// A module container configured like the host does it, and bounded waits on its asynchronous values.

#include "platform/state/state.h"
#include "voqa_components/persistence/module_keys.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace voqa::test {

struct HostKeys {
    std::string apiKey = "key-1";
    std::string apiBaseUrl{};
    std::string userId = "user-1";
    std::optional<std::string> startingPage{};
};

struct ModuleSession {
    // One host message: the key, the user and the base URL are sent every time, as a host does.
    void configure(const HostKeys &keys) {
        ModuleKeysUpdate update;
        update.apiKey = keys.apiKey;
        update.apiBaseUrl = keys.apiBaseUrl;
        update.userId = keys.userId;
        update.startingPage = keys.startingPage;
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }

    // Holds the provider like a page watching it.
    template <typename P> state::Subscription hold(const P &provider) {
        return container.listen(provider, [](const auto *, const auto &) {});
    }

    // The value once it is no longer loading; fails the test when that takes too long.
    template <typename P> typename P::Value settled(const P &provider) {
        const bool done = QTest::qWaitFor([&] { return !container.read(provider).isLoading(); }, 5000);
        EXPECT_TRUE(done) << provider.name() << " still loading";
        return container.read(provider);
    }

    state::Container container;
};

// Whether `error` holds an exception of type E.
template <typename E> bool holds(const std::exception_ptr &error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const E &) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace voqa::test

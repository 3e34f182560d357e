#pragma once

// A container whose module keys point the provider-built client at a test server, and helpers that
// await repository calls and report how they failed.

#include "provider_client/plain_exception.h"
#include "test_support.h"
#include "voqa_components/persistence/module_keys.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace voqa::test {

class ProviderClientFixture : public ::testing::Test {
protected:
    void setKeys(std::string baseUrl, std::string apiKey) {
        ModuleKeysUpdate update;
        update.apiBaseUrl = std::move(baseUrl);
        update.apiKey = std::move(apiKey);
        update.userId = "user-1";
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }

    // The result; a time-out throws.
    template <class T> T run(QCoro::Task<T> task) { return awaitResult(std::move(task)); }

    // The text of the plain exception a call fails with, or a text that says what happened instead.
    template <class T> std::string failureOf(QCoro::Task<T> task) {
        try {
            awaitResult(std::move(task));
        } catch (const TimedOut &) {
            return "timed out";
        } catch (const voqa::Exception &e) {
            return e.what();
        } catch (const std::exception &e) {
            return std::string("not a plain exception: ") + e.what();
        }
        return "succeeded";
    }

    state::Container container;
};

} // namespace voqa::test

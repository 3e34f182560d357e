#include "voqa_components/services/api_providers.h"

#include "platform/json/errors.h"
#include "voqa_components/persistence/module_keys.h"

#include "fake_backend.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::Json;

class ApiProvidersTest : public ::testing::Test {
protected:
    void configure(std::string apiKey, std::string baseUrl, std::string userId = "u") {
        ModuleKeysUpdate update;
        update.apiKey = std::move(apiKey);
        update.apiBaseUrl = std::move(baseUrl);
        update.userId = std::move(userId);
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }

    state::Container container;
    test::FakeBackend backend;
};

TEST_F(ApiProvidersTest, BeforeTheHostsKeysTheClientHasNoKeyAndNoHost) {
    const auto client = container.read(apiClientProvider);
    EXPECT_EQ(client->apiKey(), "");
    EXPECT_TRUE(client->baseUrl().isEmpty());
    const auto repository = container.read(assessmentsRepositoryProvider);
    EXPECT_THROW(test::awaitResult(repository->getAssessments("u")), http::InvalidUrlError);
}

TEST_F(ApiProvidersTest, AnyKeyChangeBuildsANewClientAndNewRepositories) {
    auto keepAssessments = container.listen(assessmentsRepositoryProvider, [](auto, auto &) {});
    auto keepPrescriptions = container.listen(prescriptionsRepositoryProvider, [](auto, auto &) {});
    configure("k1", backend.baseUrl());
    const auto client = container.read(apiClientProvider);
    const auto assessments = container.read(assessmentsRepositoryProvider);
    const auto prescriptions = container.read(prescriptionsRepositoryProvider);
    EXPECT_EQ(client->apiKey(), "k1");
    EXPECT_EQ(assessments->client(), client);
    EXPECT_EQ(prescriptions->client(), client);
    EXPECT_EQ(container.read(apiClientProvider), client) << "kept while the keys stay";

    configure("k1", backend.baseUrl(), "another user");
    const auto rebuilt = container.read(apiClientProvider);
    EXPECT_NE(rebuilt, client);
    EXPECT_EQ(rebuilt->apiKey(), "k1");
    EXPECT_NE(container.read(assessmentsRepositoryProvider), assessments);
    EXPECT_EQ(container.read(assessmentsRepositoryProvider)->client(), rebuilt);
    EXPECT_EQ(container.read(prescriptionsRepositoryProvider)->client(), rebuilt);
}

TEST_F(ApiProvidersTest, TheRepositoriesTalkToTheConfiguredBackendWithTheKey) {
    backend.onResult("GET", "/api/v1/partner_exercises/4", test::exerciseJson(4));
    configure("secret", backend.baseUrl() + "/prefix/");
    const auto exercise =
        test::awaitResult(container.read(prescriptionsRepositoryProvider)->getPrescribedExercise(4));
    EXPECT_EQ(exercise.id, 4);
    ASSERT_EQ(backend.server.requests().size(), 1u);
    EXPECT_EQ(backend.server.requests()[0].requestLine(), "GET /api/v1/partner_exercises/4");
    EXPECT_EQ(backend.server.requests()[0].header("Authorization"), "Apikey secret");
}

TEST_F(ApiProvidersTest, ABaseUrlThatIsNotAUriFailsTheClient) {
    configure("k", "http://bad host/");
    EXPECT_THROW(container.read(apiClientProvider), FormatError);
    EXPECT_THROW(container.read(assessmentsRepositoryProvider), FormatError);
}

} // namespace
} // namespace voqa

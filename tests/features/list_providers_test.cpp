/*
 * Runs the same typed tests against the assessments list provider and the prescriptions list
 * provider, each served by a fake HTTP backend. Each list struct supplies the paths its load
 * requests, its failure types, a `serve` that installs canned answers built around a `variant` id,
 * and a `matches` check for that variant. A test configures a `ModuleSession` with host keys,
 * holds the provider so it stays alive, and waits for it to settle. It then reconfigures,
 * invalidates or drops the holder, and checks the resulting value or error and the requests the
 * backend received.
 */
#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

#include "assessments_repository/assessments_failures.h"
#include "platform/http/http_errors.h"
#include "platform/json/errors.h"
#include "prescriptions_repository/prescriptions_failures.h"

#include "fake_backend.h"
#include "list_fixture.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::FakeBackend;
using test::HostKeys;
using test::Json;
using test::ModuleSession;

// What differs between the two lists: where they come from and how they fail.
struct AssessmentList {
    // The fixture reads the provider's `Value::Kind` through `decltype` on this accessor, so it
    // must keep returning the provider object itself.
    static const auto &provider() { return assessmentsProvider; }
    // `expectOneLoad` asserts exactly this many requests since the last clear, so one assessments
    // load is expected to send four.
    static constexpr int requestsPerLoad = 4;
    static constexpr const char *userPath = "/api/v1/assessment_values"; // the requests naming the user
    static constexpr const char *firstPath = "/api/v1/assessments";
    static constexpr const char *lastPath = "/api/v1/assessments_dimensions";
    using FirstFailure = GetAssessmentsFailure;
    using LastFailure = GetAssessmentCategoriesFailure;

    // `variant`: the one assessment the user has answered.
    static void serve(FakeBackend &backend, std::int64_t variant) {
        // Two assessments (ids 1 and 2), one user value pointing at `variant`, and empty series
        // and categories.
        backend.onResult("GET", firstPath, Json::array({test::assessmentJson(1), test::assessmentJson(2)}));
        backend.onResult("GET", userPath, Json::array({test::userValueJson(9, variant)}));
        backend.onResult(
            "GET", lastPath,
            Json{{"assessment_series", Json::array()}, {"assessment_categories", Json::array()}});
    }
    // Holds only for one category with both assessments in it.
    static bool matches(const std::vector<AssessmentCategory> &categories, std::int64_t variant) {
        if (categories.size() != 1 || categories[0].assessmentInfos.size() != 2)
            return false;
        // An assessment counts as completed exactly when its id is `variant`. For variant 2, info
        // 1 must be incomplete and info 2 complete.
        for (const AssessmentInfo &info : categories[0].assessmentInfos)
            if (info.completed != (info.assessmentId == variant))
                return false;
        return true;
    }
};

struct PrescriptionList {
    static const auto &provider() { return prescriptionsProvider; }
    // A single request carries the whole prescriptions list, so the user, first and last paths are
    // one and the same.
    static constexpr int requestsPerLoad = 1;
    static constexpr const char *userPath = "/api/v1/body_segments/body_segment_exercises";
    static constexpr const char *firstPath = userPath;
    static constexpr const char *lastPath = userPath;
    using FirstFailure = GetBodySegmentExercisesFailure;
    using LastFailure = GetBodySegmentExercisesFailure;

    // `variant`: the id of the first exercise.
    static void serve(FakeBackend &backend, std::int64_t variant) {
        // Segment 1 holds exercises `variant` and 50, and segment 2 holds none. `matches` accepts
        // only one segment, so the provider is expected to leave the empty one out.
        backend.onResult("GET", userPath,
                         Json::array({test::segmentJson(1, Json::array({test::exerciseJson(variant),
                                                                        test::exerciseJson(50)})),
                                      test::segmentJson(2, Json::array())}));
    }
    // For variant 2 this needs one segment whose first exercise has id 2 and which has exactly two
    // exercises.
    static bool matches(const std::vector<api::BodySegmentExercise> &segments, std::int64_t variant) {
        return segments.size() == 1 && segments[0].prescribedExercises.size() == 2 &&
               segments[0].prescribedExercises[0].id == variant;
    }
};

// `List` is one of the structs above. All of its members are static, so the fixture never builds
// it.
template <typename List> class ListProviderTest : public ::testing::Test {
protected:
    using Kind = typename std::decay_t<decltype(List::provider())>::Value::Kind;

    // Every test starts with variant 1 on `backend`. `otherBackend` answers nothing until a case
    // serves it.
    void SetUp() override { List::serve(backend, 1); }

    // Builds keys pointing at `server`'s base URL, with defaults that `expectOneLoad` is later
    // checked against.
    HostKeys keysFor(const FakeBackend &server, std::string apiKey = "key-1", std::string user = "user-1") {
        return {.apiKey = std::move(apiKey), .apiBaseUrl = server.baseUrl(), .userId = std::move(user)};
    }

    // The requests of exactly one load on `server`: each with the key, those naming the user with `user`.
    static void expectOneLoad(const FakeBackend &server, const std::string &key, const std::string &user) {
        // Counts every request since the last `clearRequests`, so callers clear before the load
        // they want to check.
        const auto &requests = server.server.requests();
        ASSERT_EQ(requests.size(), std::size_t(List::requestsPerLoad));
        // The user id is percent-encoded, so "user 1" becomes "user_id=user%201". Because of
        // `startsWith`, user_id must be the first query parameter.
        const QByteArray userQuery = "user_id=" + QUrl::toPercentEncoding(QString::fromStdString(user));
        for (const auto &request : requests) {
            EXPECT_EQ(request.header("Authorization"), QByteArray::fromStdString("Apikey " + key));
            if (request.path == List::userPath) {
                EXPECT_TRUE(request.query.startsWith(userQuery)) << request.query.toStdString();
            }
        }
    }

    FakeBackend backend;
    FakeBackend otherBackend;
};

using Lists = ::testing::Types<AssessmentList, PrescriptionList>;
TYPED_TEST_SUITE(ListProviderTest, Lists);

// The user id contains a space to check the encoding described in `expectOneLoad`.
TYPED_TEST(ListProviderTest, LoadsThroughTheRepositoryForTheConfiguredUser) {
    using Kind = typename TestFixture::Kind;
    ModuleSession module;
    module.configure(this->keysFor(this->backend, "key-1", "user 1"));
    auto page = module.hold(TypeParam::provider());
    // Read right after the first hold, before any event processing, the provider must already show
    // Loading.
    EXPECT_EQ(module.container.read(TypeParam::provider()).kind(), Kind::Loading);
    const auto list = module.settled(TypeParam::provider());
    ASSERT_TRUE(list.hasValue()) << list.errorText();
    EXPECT_TRUE(TypeParam::matches(list.requireValue(), 1));
    this->expectOneLoad(this->backend, "key-1", "user 1");
}

// The client and the repositories are rebuilt on every key change; the list follows the user id only,
// and a refetch uses the keys of the same message.
TYPED_TEST(ListProviderTest, RefetchesWhenTheUserIdChangesAndOnlyThen) {
    using Kind = typename TestFixture::Kind;
    struct Case {
        const char *name;
        std::string apiKey;
        bool toOtherBackend;
        std::string userId;
        // Set on the second message only, to check that a start-page change alone causes no
        // refetch.
        std::optional<std::string> startingPage;
        bool refetch;
    };
    const std::vector<Case> cases{
        {"same message again", "key-1", false, "user-1", std::nullopt, false},
        {"new API key", "key-2", false, "user-1", std::nullopt, false},
        {"new base URL", "key-1", true, "user-1", std::nullopt, false},
        {"new start page", "key-1", false, "user-1", "prescriptions", false},
        {"new user", "key-1", false, "user-2", std::nullopt, true},
        {"new user and key", "key-2", false, "user-2", std::nullopt, true},
        {"new user and base URL", "key-1", true, "user-2", std::nullopt, true},
    };
    // Each case gets a fresh module and re-serves variant 1, because an earlier case may have left
    // variant 2 on `backend`.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModuleSession module;
        TypeParam::serve(this->backend, 1);
        module.configure(this->keysFor(this->backend));
        auto page = module.hold(TypeParam::provider());
        const auto before = module.settled(TypeParam::provider());
        ASSERT_TRUE(before.hasValue()) << before.errorText();

        FakeBackend &target = c.toOtherBackend ? this->otherBackend : this->backend;
        // Variant 2 goes to whichever backend the second message points at, so a refetch that hit
        // the wrong backend would return variant 1 or fail.
        TypeParam::serve(target, 2);
        // Both backends are cleared after the first load, so only requests caused by the second
        // message are counted.
        this->backend.server.clearRequests();
        this->otherBackend.server.clearRequests();
        HostKeys next = this->keysFor(target, c.apiKey, c.userId);
        next.startingPage = c.startingPage;
        module.configure(next);

        const auto now = module.container.read(TypeParam::provider());
        EXPECT_EQ(now.isLoading(), c.refetch);
        if (!c.refetch) {
            // Without a refetch the value must be the very one shown before. After settling,
            // neither backend may have received a request.
            EXPECT_TRUE(now == before);
            test::settle();
            EXPECT_TRUE(this->backend.server.requests().empty());
            EXPECT_TRUE(this->otherBackend.server.requests().empty());
            continue;
        }
        // On a user change the old user's list must give way to Loading at once rather than stay
        // visible.
        EXPECT_EQ(now.kind(), Kind::Loading) << "a new user's list is not shown as the old one";
        const auto after = module.settled(TypeParam::provider());
        ASSERT_TRUE(after.hasValue()) << after.errorText();
        EXPECT_TRUE(TypeParam::matches(after.requireValue(), 2));
        this->expectOneLoad(target, c.apiKey, c.userId);
        const FakeBackend &other = c.toOtherBackend ? this->backend : this->otherBackend;
        // The backend the message moved away from, or the unused `otherBackend`, must see nothing.
        EXPECT_TRUE(other.server.requests().empty());
    }
}

TYPED_TEST(ListProviderTest, FailuresBecomeErrorValues) {
    using Kind = typename TestFixture::Kind;
    struct Case {
        const char *name;
        // For the prescription list the first and last paths are equal, so both refused-request
        // cases fail the same single request.
        const char *failingPath; // answered with 500; nullptr: nothing listens on the backend's port
        // Given the provider's error, reports whether it holds the expected failure type.
        bool (*expected)(const std::exception_ptr &);
    };
    const std::vector<Case> cases{
        {"first request refused", TypeParam::firstPath, test::holds<typename TypeParam::FirstFailure>},
        {"last request refused", TypeParam::lastPath, test::holds<typename TypeParam::LastFailure>},
        {"backend unreachable", nullptr, test::holds<http::ConnectionError>},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModuleSession module;
        FakeBackend failing;
        // Every path is served first, so only the overridden path or the unreachable port causes
        // the failure.
        TypeParam::serve(failing, 1);
        HostKeys keys = this->keysFor(failing);
        // The 500 replaces the answer for that path alone, and the other paths keep the canned
        // data.
        if (c.failingPath)
            failing.on("GET", c.failingPath, {FakeBackend::status(500)});
        else
            keys.apiBaseUrl = "http://127.0.0.1:" + std::to_string(test::LoopbackServer::closedPort());
        module.configure(keys);
        auto page = module.hold(TypeParam::provider());
        const auto list = module.settled(TypeParam::provider());
        EXPECT_EQ(list.kind(), Kind::Error);
        // An error result carries no value, so `requireValue` must not be used on it.
        EXPECT_FALSE(list.hasValue());
        EXPECT_TRUE(c.expected(list.error())) << list.errorText();
    }
}

// A message with a new key and user whose base URL cannot be parsed: the client cannot be built, and the
// list ends in that failure (the page shows its error) instead of asking the old backend with the old key.
TYPED_TEST(ListProviderTest, AClientThatCannotBeBuiltEndsTheListInItsFailure) {
    using Kind = typename TestFixture::Kind;
    ModuleSession module;
    module.configure(this->keysFor(this->backend));
    auto page = module.hold(TypeParam::provider());
    const auto before = module.settled(TypeParam::provider());
    ASSERT_TRUE(before.hasValue()) << before.errorText();
    this->backend.server.clearRequests();

    module.configure({.apiKey = "key-2", .apiBaseUrl = "http://[::1", .userId = "user-2"});
    const auto list = module.settled(TypeParam::provider());
    EXPECT_EQ(list.kind(), Kind::Error);
    EXPECT_TRUE(test::holds<FormatError>(list.error())) << list.errorText();
    // Settling first gives any stray request time to arrive before checking that the old backend
    // saw none.
    test::settle();
    EXPECT_TRUE(this->backend.server.requests().empty());

    module.configure(this->keysFor(this->backend, "key-3", "user-3")); // a good message mends it
    const auto after = module.settled(TypeParam::provider());
    ASSERT_TRUE(after.hasValue()) << after.errorText();
    this->expectOneLoad(this->backend, "key-3", "user-3");
}

TYPED_TEST(ListProviderTest, AnInvalidationKeepsTheListOnScreenUntilTheNewOneArrives) {
    using Kind = typename TestFixture::Kind;
    ModuleSession module;
    module.configure(this->keysFor(this->backend));
    auto page = module.hold(TypeParam::provider());
    ASSERT_TRUE(module.settled(TypeParam::provider()).hasValue());

    TypeParam::serve(this->backend, 2);
    // The provider refetches in place, and the answer is already switched to variant 2.
    module.container.invalidate(TypeParam::provider());
    const auto refreshing = module.container.read(TypeParam::provider());
    // While the refetch runs, the old variant 1 value stays readable as Data with the refreshing
    // flag set.
    EXPECT_TRUE(refreshing.isRefreshing());
    EXPECT_EQ(refreshing.kind(), Kind::Data);
    EXPECT_TRUE(TypeParam::matches(refreshing.requireValue(), 1));
    // Once settled, the value is replaced by variant 2.
    EXPECT_TRUE(TypeParam::matches(module.settled(TypeParam::provider()).requireValue(), 2));
}

TYPED_TEST(ListProviderTest, DisposedWhenUnwatchedAndFetchedAfreshByTheNextWatcher) {
    ModuleSession module;
    module.configure(this->keysFor(this->backend));
    {
        // The holder lives only inside this block, and dropping it leaves the provider without a
        // watcher.
        auto page = module.hold(TypeParam::provider());
        ASSERT_TRUE(module.settled(TypeParam::provider()).hasValue());
    }
    // Disposal happens on a later event turn, so the test settles before checking `exists`.
    test::settle();
    EXPECT_FALSE(module.container.exists(TypeParam::provider()));

    TypeParam::serve(this->backend, 2);
    this->backend.server.clearRequests();
    // A new holder must start a full fresh load, the single load checked below, rather than reuse
    // the disposed variant 1.
    auto page = module.hold(TypeParam::provider());
    EXPECT_TRUE(TypeParam::matches(module.settled(TypeParam::provider()).requireValue(), 2));
    this->expectOneLoad(this->backend, "key-1", "user-1");
}

} // namespace
} // namespace voqa

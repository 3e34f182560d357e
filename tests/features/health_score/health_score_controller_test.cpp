/*
 * Tests the health score controller in two setups. In the first, a RecordingRepository is injected
 * through a provider override, and the tests check that flags are requested only after the score
 * answers, and not at all when the score fails. In the second, the real repository talks to a
 * FakeBackend on loopback, watched by a HealthScorePageModel as the page does. Those tests send
 * canned score and flags responses, then check the page state, the shown flag rows, the show-all
 * toggle, the status colours and the error cases. They also check that the controller is disposed
 * with its page and rebuilt when the user id changes.
 */
#include "health_score_repository/health_score_repository.h"
#include "voqa_components/features/health_score/health_score_page.h"
#include "voqa_components/features/health_score/providers/health_score_controller.h"
#include "voqa_components/services/api_providers.h"

#include "fake_backend.h"
#include "list_fixture.h"

#include <QCoro/QCoroTimer>
#include <gtest/gtest.h>

#include <chrono>

namespace voqa {
namespace {

using health::HealthScoreState;
using health::UserBodyFlag;
using test::CannedResponse;
using test::FakeBackend;
using test::Json;
using Value = state::AsyncValue<HealthScoreState>;

const QByteArray kScorePath = "/api/v1/movement_health/score";
const QByteArray kFlagsPath = "/api/v1/body_segments/user_body_flags";

// The provider-built client's envelope around `result`.
CannedResponse succeeded(const Json &result) {
    return {200, QByteArray::fromStdString(Json{{"success", true}, {"result", result}}.dump())};
}
// Ids and labels run from 1 to count. The status cycles on i % 3, so ids 1, 2 and 3 get GREEN,
// YELLOW and RED, and id 4 starts over with GREEN.
Json flagsJson(int count) {
    const char *statuses[] = {"RED", "GREEN", "YELLOW"};
    Json flags = Json::array();
    for (int i = 1; i <= count; ++i)
        flags.push_back(Json{
            {"body_segment_id", i}, {"status", statuses[i % 3]}, {"label", "Segment " + std::to_string(i)}});
    return flags;
}

// A repository whose answers come one event-loop turn later, and which writes down what is asked and
// answered, in order.
class RecordingRepository : public health::IHealthScoreRepository {
public:
    // Logs the request, sleeps a millisecond so the answer lands on a later event-loop turn, then
    // logs the answer. A flags request can therefore be seen to come after "score answered" or not
    // at all.
    QCoro::Task<std::int64_t> getUserHealthScore(std::string userId) override {
        log.push_back("score " + userId);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        log.push_back("score answered");
        // Throws after logging the answer, so a failed score still logs "score answered".
        if (scoreFails)
            throw std::runtime_error("score refused");
        co_return 74;
    }
    QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(std::string userId) override {
        log.push_back("flags " + userId);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        log.push_back("flags answered");
        co_return std::vector<UserBodyFlag>{{1, "RED", "Neck"}};
    }

    std::vector<std::string> log;
    bool scoreFails = false;
};

class HealthScoreControllerOrder : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the user id is set, because the repository is replaced by the override.
        ModuleKeysUpdate update;
        update.userId = "user-1";
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }
    // Watches the controller as the page does, and waits for the build's outcome.
    Value open() {
        // Keeping the Subscription in the fixture keeps the provider watched until the test ends.
        // The listener itself ignores every update.
        page = container.listen(health::healthScoreControllerProvider, [](const auto *, const auto &) {});
        const bool done = QTest::qWaitFor(
            [&] { return !container.read(health::healthScoreControllerProvider).isLoading(); }, 5000);
        EXPECT_TRUE(done) << "still loading";
        return container.read(health::healthScoreControllerProvider);
    }

    std::shared_ptr<RecordingRepository> repository = std::make_shared<RecordingRepository>();
    // The container is built with the override, so the controller reads this repository instead of
    // a real one.
    state::Container container{{health::healthScoreRepositoryProvider.overrideWithValue(repository)}};
    state::Subscription page;
};

TEST_F(HealthScoreControllerOrder, FlagsAreAskedForOnlyOnceTheScoreIsIn) {
    const Value value = open();
    ASSERT_TRUE(value.hasValue()) << value.errorText();
    EXPECT_EQ(*value.valueOrNull(), (HealthScoreState{74, {{1, "RED", "Neck"}}, 1}));
    // The flags request begins only after the score has answered.
    EXPECT_EQ(repository->log,
              (std::vector<std::string>{"score user-1", "score answered", "flags user-1", "flags answered"}));
}

TEST_F(HealthScoreControllerOrder, FailedScoreEndsTheBuildWithoutAskingForFlags) {
    repository->scoreFails = true;
    const Value value = open();
    EXPECT_TRUE(value.hasError());
    // The error text is the repository's exception message, and the log has no flags entry.
    EXPECT_EQ(value.errorText(), "score refused");
    EXPECT_EQ(repository->log, (std::vector<std::string>{"score user-1", "score answered"}));
}

// The controller over the real repository on a loopback backend, watched by the page's view model.
class HealthScoreControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleKeysUpdate update;
        update.apiKey = "key-1";
        update.apiBaseUrl = backend.baseUrl();
        update.userId = "user-1";
        // Sets the API key, the loopback base URL and the user id, so the real repository reaches
        // the FakeBackend.
        container->notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }
    // A page model like the one HealthScorePage creates, started and settled.
    std::unique_ptr<HealthScorePageModel> openPage() {
        // The controller of a page closed just before goes on a later turn; this page fetches afresh.
        test::settle();
        auto model = std::make_unique<HealthScorePageModel>();
        // The scope shares the fixture's container, so the model's controller lives where the test
        // can inspect it.
        model->setScope(&scope);
        model->start();
        const bool done = QTest::qWaitFor([&] { return model->state() != state::AsyncState::Loading; }, 5000);
        EXPECT_TRUE(done) << "still loading";
        return model;
    }
    static QStringList labels(const HealthScorePageModel &model) {
        QStringList out;
        for (const BodyFlagRow &row : model.flagRows())
            out << row.label;
        return out;
    }
    QList<QByteArray> paths() const {
        QList<QByteArray> out;
        for (const auto &request : backend.server.requests())
            out << request.path;
        return out;
    }

    FakeBackend backend;
    std::shared_ptr<state::Container> container = std::make_shared<state::Container>();
    // Declared after container, so the scope is built from an existing container.
    state::Scope scope{container};
};

TEST_F(HealthScoreControllerTest, ShowsThreeFlagsPastFourAndAllOnRequest) {
    // Up to four flags all show. Past four, only the first three show and show-all is offered. For
    // example, 5 flags show 3 with canShowAll true, while 4 flags show all 4 with canShowAll
    // false.
    struct Case {
        int flags;
        QStringList shown;
        bool canShowAll;
    } cases[] = {
        {0, {}, false},
        {4, {"Segment 1", "Segment 2", "Segment 3", "Segment 4"}, false},
        {5, {"Segment 1", "Segment 2", "Segment 3"}, true},
        {7, {"Segment 1", "Segment 2", "Segment 3"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        // Clears the recorded requests so each case counts only its own requests.
        backend.server.clearRequests();
        backend.on("GET", kScorePath, {succeeded(Json{{"movement_health_score", 74}})});
        backend.on("GET", kFlagsPath, {succeeded(flagsJson(c.flags))});
        auto page = openPage();
        ASSERT_EQ(page->state(), state::AsyncState::Data);
        // Both requests carry the user id as a query parameter, score first.
        EXPECT_EQ(backend.requestLines(), (QList<QByteArray>{"GET " + kScorePath + "?user_id=user-1",
                                                             "GET " + kFlagsPath + "?user_id=user-1"}))
            << "score first, then flags";
        EXPECT_EQ(page->score(), 74);
        EXPECT_EQ(page->totalBodyFlags(), c.flags);
        EXPECT_EQ(page->canShowAll(), c.canShowAll);
        EXPECT_EQ(labels(*page), c.shown);

        // Show-all lists every flag, and toggling again restores the collapsed rows without any
        // new request.
        page->toggleShowAll();
        EXPECT_TRUE(page->showAll());
        EXPECT_EQ(labels(*page).size(), c.flags) << "every flag";
        page->toggleShowAll();
        EXPECT_EQ(labels(*page), c.shown);
        EXPECT_EQ(backend.server.requests().size(), 2u) << "toggling fetches nothing";
        // Dropping the page and settling disposes the controller, so the next case fetches afresh.
        page.reset();
        test::settle();
        EXPECT_FALSE(container->exists(health::healthScoreControllerProvider)) << "disposed with its page";
    }
}

TEST_F(HealthScoreControllerTest, StatusesColourTheSquaresAndUnknownOnesAreBlack) {
    // An empty score object reads as a score of 0.
    backend.on("GET", kScorePath, {succeeded(Json::object())});
    backend.on("GET", kFlagsPath,
               {succeeded(Json::array({Json{{"body_segment_id", 1}, {"status", "RED"}, {"label", "Neck"}},
                                       Json{{"body_segment_id", 2}, {"status", "GREEN"}, {"label", "Hips"}},
                                       Json{{"body_segment_id", 3}, {"status", "YELLOW"}, {"label", "Knees"}},
                                       Json{{"body_segment_id", 4}, {"status", "red"}, {"label", "Feet"}},
                                       Json{{"body_segment_id", 5}, {"status", ""}, {"label", "Back"}}}))});
    auto page = openPage();
    ASSERT_EQ(page->state(), state::AsyncState::Data);
    EXPECT_EQ(page->score(), 0) << "no score is 0";
    page->toggleShowAll();
    std::vector<QRgb> colours;
    for (const BodyFlagRow &row : page->flagRows())
        colours.push_back(row.color.rgba());
    // Only the exact upper-case statuses RED, GREEN and YELLOW get their colours. "red" and the
    // empty status both fall to black.
    EXPECT_EQ(colours, (std::vector<QRgb>{0xFFF05449, 0xFF38BFA7, 0xFFF1E643, 0xFF000000, 0xFF000000}));
}

TEST_F(HealthScoreControllerTest, BadAnswersEndInTheErrorState) {
    struct Case {
        const char *name;
        CannedResponse score;
        CannedResponse flags;
        bool flagsAskedFor;
    } cases[] = {
        {"score refused", FakeBackend::status(500), succeeded(flagsJson(2)), false},
        {"score not successful",
         {200, R"({"success":false,"error_message":"Unknown user"})"},
         succeeded(flagsJson(2)),
         false},
        {"score with a fraction", succeeded(Json{{"movement_health_score", 7.5}}), succeeded(flagsJson(2)),
         false},
        {"flags refused", succeeded(Json{{"movement_health_score", 74}}), FakeBackend::status(500), true},
        {"status not a text", succeeded(Json{{"movement_health_score", 74}}),
         succeeded(Json::array({Json{{"body_segment_id", 1}, {"status", 3}, {"label", "Neck"}}})), true},
        {"status missing", succeeded(Json{{"movement_health_score", 74}}),
         succeeded(Json::array({Json{{"body_segment_id", 1}, {"label", "Neck"}}})), true},
        {"flags not a list", succeeded(Json{{"movement_health_score", 74}}), succeeded(Json{{"RED", "Neck"}}),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.server.clearRequests();
        backend.on("GET", kScorePath, {c.score});
        backend.on("GET", kFlagsPath, {c.flags});
        auto page = openPage();
        // In the error state there are no rows, show-all is not offered, and toggling it has no
        // effect.
        EXPECT_EQ(page->state(), state::AsyncState::Error);
        EXPECT_TRUE(page->flagRows().empty());
        EXPECT_FALSE(page->canShowAll());
        page->toggleShowAll();
        EXPECT_FALSE(page->showAll()) << "nothing to show all of";
        EXPECT_EQ(paths().contains(kFlagsPath), c.flagsAskedFor);
        // The score is requested exactly once per case, with no retry.
        EXPECT_EQ(paths().count(kScorePath), 1);
    }
}

TEST_F(HealthScoreControllerTest, NewUserRebuildsCollapsedWithTheNewUsersFlags) {
    backend.on("GET", kScorePath, {succeeded(Json{{"movement_health_score", 74}})});
    // The flags route answers in turn: seven flags for the first request, six for the rebuild.
    backend.on("GET", kFlagsPath, {succeeded(flagsJson(7)), succeeded(flagsJson(6))});
    auto page = openPage();
    page->toggleShowAll();
    ASSERT_EQ(page->flagRows().size(), 7u);

    ModuleKeysUpdate update;
    update.apiKey = "key-1";
    update.apiBaseUrl = backend.baseUrl();
    update.userId = "user-2";
    // Changing the user id sends the page back to Loading at once, before any new answer arrives.
    container->notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    EXPECT_EQ(page->state(), state::AsyncState::Loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->state() == state::AsyncState::Data; }, 5000));
    // The rebuild starts collapsed again, so six flags show only three rows.
    EXPECT_FALSE(page->showAll());
    EXPECT_EQ(page->totalBodyFlags(), 6);
    EXPECT_EQ(page->flagRows().size(), 3u);
    EXPECT_EQ(backend.requestLines().back(), "GET " + kFlagsPath + "?user_id=user-2");
}

} // namespace
} // namespace voqa

/*
 * Tests the relief flow controller of relief 7 against a loopback fake backend that answers each
 * next_page POST from a queue of canned answers. The fixture holds the provider through a
 * subscription, waits for the first page, takes steps with fetchNextPage and compares the recorded
 * request bodies with the expected node and answers. The tests cover how answers build up and
 * replace each other, the text form of non-text values, a missing node ending the flow, loading
 * that keeps the last response, a repeated step while one is in flight, failures, rebuilds after
 * reconfiguring, and a controller that outlives its watchers.
 */
#include "voqa_components/features/relief/providers/relief_flow_controller.h"

#include "fake_backend.h"
#include "list_fixture.h"
#include "relief_answers.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::CannedResponse;
using test::FakeBackend;
using test::Json;
using test::kReliefPath;
using test::reliefAnswer;
using Response = api::ReliefResponse;

// The relief id of kReliefPath; the fixture's provider and the tests that build providers again
// use it.
constexpr std::int64_t kRelief = 7;

// The relief flow of one relief id on a loopback backend, held like the flow page holds it.
class ReliefFlow : public ::testing::Test {
protected:
    // The base URL must be set before the provider is held, because holding it sends the first
    // request.
    void SetUp() override { module.configure({.apiBaseUrl = backend.baseUrl()}); }

    // Holding the provider through page watches it and starts the first page request; start fails
    // the test if that request does not settle.
    void start() {
        page = module.hold(provider);
        ASSERT_TRUE(settle());
    }
    std::shared_ptr<ReliefFlowController> controller() { return module.container.notifier(provider); }
    state::AsyncValue<Response> value() { return module.container.read(provider); }
    // Polls the Qt event loop for up to 5000 ms and returns false on timeout, so every caller
    // wraps it in ASSERT_TRUE.
    [[nodiscard]] bool settle() {
        return QTest::qWaitFor([&] { return !value().isLoading(); }, 5000);
    }
    // Takes one step and waits for its outcome.
    void step(std::optional<Json> values = std::nullopt) {
        // The result of fetchNextPage is held until the wait ends; the outcome is read from the
        // provider's value, not from this result.
        auto running = controller()->fetchNextPage(std::move(values));
        ASSERT_TRUE(settle()) << "the step never ended";
    }
    std::optional<std::int64_t> nodeId() {
        // The value stays alive while the pointer into it is read.
        const auto current = value();
        // valueOrNull is null when no response is held, for example in the error state, and then
        // no node is reported.
        const Response *r = current.valueOrNull();
        return r ? r->nodeId : std::nullopt;
    }

    // The bodies of every relief request, in order.
    std::vector<Json> bodies() const {
        std::vector<Json> out;
        // Only POSTs to the relief path count, in the order the server recorded them; each body is
        // parsed so it can be compared as dumped JSON.
        for (const auto &request : backend.server.requests())
            if (request.method == "POST" && request.path == kReliefPath)
                out.push_back(Json::parse(request.body.toStdString()));
        return out;
    }
    // The expected request shape, compared with the recorded bodies through dump() on both sides.
    static Json body(std::int64_t currentNode, Json values) {
        return Json{{"current_node", currentNode}, {"assessment_values", std::move(values)}};
    }

    FakeBackend backend;
    test::ModuleSession module;
    // Built once per fixture; tests that call reliefFlowControllerProvider(kRelief) again reach
    // the same controller.
    const state::NotifierProvider<ReliefFlowController> provider = reliefFlowControllerProvider(kRelief);
    state::Subscription page;
};

TEST_F(ReliefFlow, AnswersAccumulateAndTravelWithEveryStep) {
    // The answers are consumed one per request: the first page, then one for each of the four
    // steps.
    backend.on("POST", kReliefPath,
               {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)),
                FakeBackend::ok(reliefAnswer(2, "Assessment", 15)),
                FakeBackend::ok(reliefAnswer(3, "Assessment", 12)),
                FakeBackend::ok(reliefAnswer(4, "Prescription", 5)),
                FakeBackend::ok(reliefAnswer(5, "Infographic", 1))});
    start();
    ASSERT_EQ(nodeId(), 1);

    // What a step passes to fetchNextPage, the node and accumulated answers its request must
    // carry, and the node shown once it settles.
    struct Step {
        std::optional<Json> values;
        std::int64_t sentNode;
        Json sentValues;
        std::int64_t shownNode;
    } steps[] = {
        {Json{{"12", "7"}}, 1, Json{{"12", "7"}}, 2},
        {Json{{"15", "3"}}, 2, Json{{"12", "7"}, {"15", "3"}}, 3},
        // The same assessment again replaces its answer and keeps its place.
        {Json{{"12", "5"}}, 3, Json{{"12", "5"}, {"15", "3"}}, 4},
        // An exercise node moves on with the answers as they stand.
        {std::nullopt, 4, Json{{"12", "5"}, {"15", "3"}}, 5},
    };
    for (const Step &s : steps) {
        step(s.values);
        // back() is the request this step just made; for the third step that is node 3 with
        // {"12":"5","15":"3"}.
        ASSERT_EQ(bodies().back().dump(), body(s.sentNode, s.sentValues).dump());
        EXPECT_EQ(nodeId(), s.shownNode);
    }
    // The first request is the start page, sent from node 0 with an empty answers object.
    EXPECT_EQ(bodies().front().dump(), body(0, Json::object()).dump());
    // One start request and four steps make five requests.
    EXPECT_EQ(bodies().size(), 5u);
    const Response shown = value().requireValue();
    ASSERT_TRUE(shown.page);
    EXPECT_EQ(shown.page->type, api::PageType::infographic);
}

TEST_F(ReliefFlow, ValuesThatAreNotTextAreSentAsTheirTextForm) {
    backend.on("POST", kReliefPath,
               {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)), FakeBackend::ok(reliefAnswer(2))});
    start();
    step(Json{{"12", Json{{"left_value", "3"}, {"right_value", "5"}}}, {"15", 4}, {"16", 2.5}, {"17", true}});
    // The object becomes the unquoted "{left_value: 3, right_value: 5}", and 4, 2.5 and true
    // become "4", "2.5" and "true".
    EXPECT_EQ(
        bodies().back()["assessment_values"].dump(),
        Json({{"12", "{left_value: 3, right_value: 5}"}, {"15", "4"}, {"16", "2.5"}, {"17", "true"}}).dump());
}

TEST_F(ReliefFlow, FirstAnswerWithoutNodeEndsTheFlow) {
    backend.on("POST", kReliefPath, {FakeBackend::ok(reliefAnswer(std::nullopt))});
    start();
    ASSERT_TRUE(value().hasValue()) << value().errorText();
    // A null node without a page compares equal to a default-built Response.
    EXPECT_EQ(value().requireValue(), Response{});
    // Nothing to go on from: asking anyway is the error state, and no request is made.
    step();
    EXPECT_TRUE(value().hasError());
    EXPECT_EQ(bodies().size(), 1u);
}

TEST_F(ReliefFlow, StepLoadingKeepsTheCurrentResponse) {
    backend.on(
        "POST", kReliefPath,
        {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)), FakeBackend::ok(reliefAnswer(std::nullopt))});
    start();
    const Response before = value().requireValue();
    // The step is not awaited here, so the state can be read at once: it is already loading and
    // still holds the previous response.
    auto running = controller()->fetchNextPage(Json{{"12", "7"}});
    ASSERT_TRUE(value().isLoading());
    EXPECT_EQ(value().kind(), state::AsyncValue<Response>::Kind::Loading)
        << "the page shows its loading view";
    ASSERT_TRUE(value().valueOrNull());
    EXPECT_EQ(*value().valueOrNull(), before);
    ASSERT_TRUE(settle());
    // The second answer has no node, so the settled response reports none.
    EXPECT_EQ(nodeId(), std::nullopt);
}

TEST_F(ReliefFlow, ConfirmAgainWhileAStepIsInFlightIsIgnored) {
    backend.on("POST", kReliefPath,
               {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)), FakeBackend::ok(reliefAnswer(2))});
    start();
    auto first = controller()->fetchNextPage(Json{{"12", "7"}});
    // The second call comes before the first answer arrives; it must send nothing and must not
    // touch the stored answers.
    auto second = controller()->fetchNextPage(Json{{"12", "9"}});
    ASSERT_TRUE(settle());
    // A further settle gives any stray request time to reach the server before the count.
    test::settle();
    ASSERT_EQ(bodies().size(), 2u);
    EXPECT_EQ(bodies().back().dump(), body(1, Json{{"12", "7"}}).dump());
    EXPECT_EQ(controller()->assessmentValues().dump(), Json({{"12", "7"}}).dump());
}

// Each case has its own backend and session, so the failing answer always meets a fresh controller
// that has just loaded node 1.
TEST_F(ReliefFlow, FailuresAreTheErrorStateAndKeepTheAnswers) {
    struct Case {
        const char *name;
        CannedResponse answer;
    } cases[] = {
        {"status", FakeBackend::status(500)},
        {"unknown page type", FakeBackend::ok(reliefAnswer(2, "Video", 3))},
        {"page not an object", FakeBackend::ok(Json{{"node_id", 2}, {"page", "Assessment"}})},
        {"no result", {200, "{}"}},
    };
    for (const Case &c : cases) {
        FakeBackend failing;
        test::ModuleSession session;
        session.configure({.apiBaseUrl = failing.baseUrl()});
        failing.on("POST", kReliefPath, {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)), c.answer});
        auto held = session.hold(provider);
        // The first page has to succeed before the failing step is taken.
        ASSERT_TRUE(session.settled(provider).hasValue()) << c.name;
        auto running = session.container.notifier(provider)->fetchNextPage(Json{{"12", "7"}});
        const auto failed = session.settled(provider);
        EXPECT_TRUE(failed.hasError()) << c.name;
        EXPECT_EQ(failed.kind(), state::AsyncValue<Response>::Kind::Error) << c.name;
        // The step's answer stays in the controller although the step failed.
        EXPECT_EQ(session.container.notifier(provider)->assessmentValues().dump(), Json({{"12", "7"}}).dump())
            << c.name;
    }
}

TEST_F(ReliefFlow, FailedFirstPageIsTheErrorState) {
    backend.on("POST", kReliefPath, {FakeBackend::status(404)});
    start();
    EXPECT_TRUE(value().hasError());
    // The error text names the route with its :reliefId placeholder, not with the id 7.
    EXPECT_NE(value().errorText().find("POST /api/v1/relief/:reliefId/next_page returned status 404"),
              std::string::npos)
        << value().errorText();
}

TEST_F(ReliefFlow, NewKeysStartAgainAtTheFirstNodeWithEveryAnswer) {
    backend.on("POST", kReliefPath,
               {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)),
                FakeBackend::ok(reliefAnswer(2, "Assessment", 15)),
                FakeBackend::ok(reliefAnswer(3, "Prescription", 5)),
                FakeBackend::ok(reliefAnswer(1, "Assessment", 12))});
    start();
    step(Json{{"12", "7"}});
    step(Json{{"15", "3"}});
    ASSERT_EQ(nodeId(), 3);
    const auto before = controller();

    // Setting a userId rebuilds the controller. The test expects a fourth request from node 0 that
    // carries both kept answers, {"12":"7","15":"3"}.
    module.configure({.apiBaseUrl = backend.baseUrl(), .userId = "user-2"});
    // The rebuild's request is sent without a call from the test, so the test waits for it and
    // then for its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bodies().size() == 4u; }, 5000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(bodies().back().dump(), body(0, Json{{"12", "7"}, {"15", "3"}}).dump());
    EXPECT_EQ(nodeId(), 1);
    EXPECT_EQ(controller(), before) << "the same controller, built again";
}

TEST_F(ReliefFlow, AnswerOfAStepFromBeforeARebuildIsDropped) {
    // Node 0 leads to node 1; anything after node 1 would be node 2.
    backend.server.setHandler([](const test::RecordedRequest &request) {
        const Json sent = Json::parse(request.body.toStdString());
        return sent["current_node"] == 0 ? FakeBackend::ok(reliefAnswer(1, "Assessment", 12))
                                         : FakeBackend::ok(reliefAnswer(2, "Prescription", 5));
    });
    start();
    std::vector<std::optional<std::int64_t>> shown;
    // Records the node of every settled value, so the test can show that the stale step's node 2
    // never appears.
    auto watcher = module.container.listen(provider, [&](const auto *, const state::AsyncValue<Response> &v) {
        if (!v.isLoading() && v.hasValue())
            shown.push_back(v.valueOrNull()->nodeId);
    });
    auto running = controller()->fetchNextPage(Json{{"12", "7"}});
    // The reconfigure comes right after the step starts and before its answer.
    module.configure({.apiBaseUrl = backend.baseUrl(), .userId = "user-2"});
    // Both requests answered: the step's and the new first page's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bodies().size() == 3u && !value().isLoading(); }, 5000));
    // The test also waits for the stale step to finish, so its answer has had the chance to arrive
    // and be dropped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.isReady(); }, 5000));
    test::settle();
    EXPECT_EQ(shown, (std::vector<std::optional<std::int64_t>>{1}));
    EXPECT_EQ(nodeId(), 1);
    // Both were in flight at once: the server may have seen them in either order.
    std::vector<std::string> lastTwo;
    for (const Json &sent : bodies())
        lastTwo.push_back(sent.dump());
    // Only the two concurrent requests are kept, and both lists are sorted so their order does not
    // matter. The rebuilt page still carries {"12":"7"}.
    lastTwo.erase(lastTwo.begin(), lastTwo.end() - 2);
    std::sort(lastTwo.begin(), lastTwo.end());
    std::vector<std::string> expected{body(0, Json{{"12", "7"}}).dump(), body(1, Json{{"12", "7"}}).dump()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lastTwo, expected);
}

TEST_F(ReliefFlow, OneControllerPerReliefIdKeptWithoutWatchers) {
    backend.on(
        "POST", kReliefPath,
        {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)), FakeBackend::ok(reliefAnswer(std::nullopt))});
    start();
    step(Json{{"12", "7"}});
    const auto before = controller();
    // Dropping the only subscription leaves the provider with no watchers.
    page = {};
    test::settle();
    // Entering the flow again finds it where it stood, without a request.
    page = module.hold(reliefFlowControllerProvider(kRelief));
    EXPECT_EQ(module.container.notifier(reliefFlowControllerProvider(kRelief)), before);
    EXPECT_EQ(nodeId(), std::nullopt);
    EXPECT_TRUE(value().hasValue());
    // The start and the one step are still the only requests; no new request was made.
    EXPECT_EQ(bodies().size(), 2u);
    // Another relief id gets a controller of its own.
    EXPECT_NE(module.container.notifier(reliefFlowControllerProvider(8)), before);
}

} // namespace
} // namespace voqa

/*
 * Tests the relief welcome page and the relief flow page in an offscreen module window, opened by
 * the host on relief 7 over a fake backend. ReliefPages opens the module and taps GET STARTED to
 * push the flow route. It finds items by object name, compares their properties and scene
 * rectangles, and counts the relief POSTs. ReliefNodes adds assessment and exercise data without
 * media and answers through the assessment UI, then checks what each step sent and what the flow
 * controller keeps. ReliefRoad walks one whole relief on the module's default backend, with no
 * apiBaseUrl given.
 */
#include "voqa_components/features/relief/providers/relief_flow_controller.h"
#include "voqa_components/features/relief/relief_page.h"

#include "fake_backend.h"
#include "module_road.h"
#include "relief_answers.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::CannedResponse;
using test::FakeBackend;
using test::Json;
using test::kReliefPath;
using test::reliefAnswer;

// The module in an offscreen window, opened by its host on the relief welcome page of relief 7 over a
// loopback backend.
class ReliefPages : public test::ModuleRoad {
protected:
    void openRelief() {
        // Host parameters: the welcome page of relief 7, pointed at the fake backend.
        open({{"startingPage", "relief"},
              {"reliefId", 7},
              {"apiKey", "key-1"},
              {"apiBaseUrl", backend.baseUrl()},
              {"userId", "user-1"}});
        ASSERT_TRUE(waitForRoutes({"relief"}));
    }
    QRectF rectOf(QQuickItem *item) {
        // Maps the item's own rectangle into window coordinates, so items in different parents can
        // be compared by position.
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    std::size_t reliefRequests() const {
        std::size_t count = 0;
        for (const auto &request : backend.server.requests())
            count += request.method == "POST" && request.path == kReliefPath;
        return count;
    }
    // From the welcome page into the flow.
    void getStarted() {
        QQuickItem *button = waitFor("getStartedButton");
        ASSERT_TRUE(button);
        test::tap(button);
        // The flow page is pushed on top of the welcome page, so both routes stand.
        ASSERT_TRUE(waitForRoutes({"relief", "relief-flow"}));
    }
    void goBack() {
        navigator().back();
        ASSERT_TRUE(waitForRoutes({"relief"}));
    }

    FakeBackend backend;
};

TEST_F(ReliefPages, WelcomePageShowsItsTextsPictureAndButtonWithoutAsking) {
    openRelief();
    QQuickItem *page = waitFor("reliefPage");
    ASSERT_TRUE(page);
    QQuickItem *title = find("reliefWelcomeTitle");
    QQuickItem *text = find("reliefWelcomeText");
    QQuickItem *picture = find("reliefPicture");
    QQuickItem *image = find("reliefPictureImage");
    QQuickItem *close = find("closeButton");
    QQuickItem *button = find("getStartedButton");
    ASSERT_TRUE(title && text && picture && image && close && button);

    // Texts, font sizes, colours and the 300 by 50 button are compared with fixed values.
    EXPECT_EQ(title->property("text").toString(), "Welcome message");
    const QFont titleFont = title->property("font").value<QFont>();
    EXPECT_EQ(titleFont.pixelSize(), 28);
    EXPECT_EQ(titleFont.weight(), QFont::Bold);
    EXPECT_EQ(title->property("color").value<QColor>(), QColor("#172957"));
    EXPECT_EQ(text->property("text").toString(), "A bit of context to let them know what they're in for.");
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_EQ(button->property("text").toString(), "GET STARTED");
    EXPECT_EQ(rectOf(button).size(), QSizeF(300, 50));

    // Close button at the top right, 24 in; then 64, the 180 card with the picture padded 16, then 176.
    const QRectF window(QPointF(0, 0), run->window()->size());
    EXPECT_EQ(rectOf(close).right(), window.right() - 24);
    EXPECT_EQ(rectOf(close).top(), 0);
    EXPECT_EQ(rectOf(picture).size(), QSizeF(180, 180));
    EXPECT_EQ(rectOf(picture).top(), rectOf(close).bottom() + 64);
    EXPECT_EQ(rectOf(image), rectOf(picture).adjusted(16, 16, -16, -16));
    // Status 1 is Image.Ready in Qt Quick, so the image has loaded.
    EXPECT_EQ(image->property("status").toInt(), 1) << "the picture is packaged";
    EXPECT_EQ(rectOf(title).top(), rectOf(picture).bottom() + 176);
    EXPECT_EQ(rectOf(text).top(), rectOf(title).bottom() + 16);
    // The button sits on the window's bottom edge.
    EXPECT_EQ(rectOf(button).bottom(), window.bottom());
    for (QQuickItem *centred : {picture, title, text, button})
        EXPECT_NEAR(rectOf(centred).center().x(), window.center().x(), 0.5)
            << centred->objectName().toStdString();
    EXPECT_EQ(page->property("color").value<QColor>(), QColor("#FFFFFF"));
    // The welcome page alone never asks the backend.
    EXPECT_EQ(reliefRequests(), 0u) << "the flow starts with GET STARTED";
}

TEST_F(ReliefPages, FlowShowsItsLoadingViewWhileTheFirstPageIsAskedFor) {
    // The stalled answer keeps the first page loading, so the loading view stays on screen for the
    // check.
    backend.on("POST", kReliefPath, {CannedResponse{.stall = true}});
    openRelief();
    getStarted();
    EXPECT_TRUE(waitFor("reliefFlowLoading"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reliefRequests() == 1u; }, 5000));
    // The first request goes out from node 0 with no answers.
    EXPECT_EQ(Json::parse(backend.server.requests().back().body.toStdString()).dump(),
              Json({{"current_node", 0}, {"assessment_values", Json::object()}}).dump());
}

TEST_F(ReliefPages, FlowShowsTheViewOfTheFirstAnswer) {
    struct Case {
        const char *name;
        CannedResponse answer;
        const char *shown;
    } cases[] = {
        {"no node: the end", FakeBackend::ok(reliefAnswer(std::nullopt, "Assessment", 3)),
         "reliefFlowSuccessPage"},
        {"infographic", FakeBackend::ok(reliefAnswer(4, "Infographic", 1)), "reliefInfographic"},
        {"a node without a page", FakeBackend::ok(reliefAnswer(4)), "errorScreen"},
        {"refused", FakeBackend::status(500), "errorScreen"},
        {"not a relief answer", FakeBackend::ok(Json::array()), "errorScreen"},
    };
    // The module is opened once, and each case is pushed on top of the welcome page.
    openRelief();
    // Each case is a relief of its own, so each has a controller of its own.
    std::int64_t reliefId = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++reliefId;
        backend.on("POST", "/api/v1/relief/" + QByteArray::number(reliefId) + "/next_page", {c.answer});
        // The flow route is pushed straight from the navigator instead of through GET STARTED.
        navigator().push(ReliefFlowPage::route(reliefId));
        ASSERT_TRUE(waitForRoutes({"relief", "relief-flow"}));
        QQuickItem *shown = waitFor(c.shown);
        ASSERT_TRUE(shown);
        if (std::string(c.shown) == "reliefInfographic") {
            EXPECT_EQ(shown->property("text").toString(), "Infographic");
            // The infographic is the only view: no error, success or loading view is shown with
            // it.
            EXPECT_FALSE(find("errorScreen") || find("reliefFlowSuccessPage") || find("reliefFlowLoading"));
        }
        // Goes back to the welcome page before the next case.
        goBack();
    }
}

TEST_F(ReliefPages, ErrorScreenGoesBackToTheWelcomeAndReentryShowsItWithoutAsking) {
    backend.on("POST", kReliefPath, {FakeBackend::status(500)});
    openRelief();
    getStarted();
    QQuickItem *goBackButton = waitFor("goBackButton");
    ASSERT_TRUE(goBackButton);
    test::tap(goBackButton);
    ASSERT_TRUE(waitForRoutes({"relief"}));
    getStarted();
    // The error is kept by the controller, so re-entry shows it again without a second request.
    EXPECT_TRUE(waitFor("errorScreen"));
    EXPECT_EQ(reliefRequests(), 1u);
}

TEST_F(ReliefPages, EndPageButtonsChangeNothingAndReentryShowsItWithoutAsking) {
    backend.on("POST", kReliefPath, {FakeBackend::ok(reliefAnswer(std::nullopt))});
    openRelief();
    getStarted();
    ASSERT_TRUE(waitFor("reliefFlowSuccessPage"));
    QQuickItem *title = find("reliefConfirmationTitle");
    QQuickItem *text = find("reliefConfirmationText");
    QQuickItem *tryAnother = find("tryAnotherMoveButton");
    QQuickItem *leave = find("leaveForNowButton");
    ASSERT_TRUE(title && text && tryAnother && leave);
    EXPECT_EQ(title->property("text").toString(), "Confirmation message");
    EXPECT_EQ(text->property("text").toString(),
              "Based on user responses and re-assessments, giving option to go through another circuit or "
              "leave for now.");
    EXPECT_EQ(text->property("horizontalAlignment").toInt(), Qt::AlignHCenter);
    const QRectF window(QPointF(0, 0), run->window()->size());
    // The text spans the window with 24 on each side.
    EXPECT_EQ(rectOf(text).left(), 24);
    EXPECT_EQ(rectOf(text).right(), window.right() - 24);
    EXPECT_EQ(tryAnother->property("text").toString(), "TRY ANOTHER MOVE");
    EXPECT_EQ(tryAnother->property("kind").toString(), "elevated");
    EXPECT_EQ(leave->property("text").toString(), "LEAVE FOR NOW");
    EXPECT_EQ(leave->property("kind").toString(), "text");
    // LEAVE FOR NOW sits 8 below TRY ANOTHER MOVE, on the window's bottom edge.
    EXPECT_EQ(rectOf(leave).top(), rectOf(tryAnother).bottom() + 8);
    EXPECT_EQ(rectOf(leave).bottom(), window.bottom());
    // Both buttons are enabled and tapped; the checks after the settle show that neither changed
    // the routes, the page, the requests or closes.
    for (QQuickItem *button : {tryAnother, leave}) {
        EXPECT_TRUE(button->property("enabled").toBool());
        test::tap(button);
    }
    test::settle();
    EXPECT_EQ(routes(), (QStringList{"relief", "relief-flow"}));
    EXPECT_TRUE(find("reliefFlowSuccessPage"));
    EXPECT_EQ(reliefRequests(), 1u);
    EXPECT_EQ(closes, 0);

    goBack();
    getStarted();
    EXPECT_TRUE(waitFor("reliefFlowSuccessPage"));
    EXPECT_EQ(reliefRequests(), 1u);

    // The close button leaves the module.
    QQuickItem *close = waitFor("closeButton");
    ASSERT_TRUE(close);
    test::tap(close);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 3000));
}

// Assessment 12 (multiple choice, one value "3", unless told) and exercise 5, without media to fetch.
Json quietAssessment(bool bilateral, std::int64_t id = 12, const std::string &value = "3") {
    // Index 0 of the available values is the option that choice0 taps, so its value is what the
    // flow receives.
    Json j = test::assessmentJson(id);
    j["assessment_video"] = "";
    j["is_bilateral"] = bilateral;
    j["available_assessment_values"][0]["value"] = value;
    return j;
}
Json quietExercise() {
    Json j = test::exerciseJson(5);
    // Empty media fields mean the exercise page has no media to fetch.
    for (const char *key : {"exercise_video", "exercise_image", "exercise_audio_cue", "exercise_audio_name"})
        j[key] = "";
    return j;
}

class ReliefNodes : public ReliefPages {
protected:
    void SetUp() override {
        ReliefPages::SetUp();
        // Every ReliefNodes test reaches exercise 5 through a Prescription page, so its GET is
        // answered for all of them.
        backend.onResult("GET", "/api/v1/partner_exercises/5", quietExercise());
    }
    Json sent(std::size_t i) const {
        std::vector<Json> bodies;
        for (const auto &request : backend.server.requests())
            if (request.method == "POST" && request.path == kReliefPath)
                bodies.push_back(Json::parse(request.body.toStdString()));
        // Gives a null Json when there are fewer than i + 1 relief requests, so comparing with
        // Json() checks that no such request was made.
        return i < bodies.size() ? bodies[i] : Json();
    }
    static Json body(std::int64_t node, Json values) {
        return Json{{"current_node", node}, {"assessment_values", std::move(values)}};
    }
    // Waits for the assessment content and the info sheet it opens by itself, and closes the sheet.
    void answerFirstChoice() {
        ASSERT_TRUE(waitFor("assessmentContent"));
        ASSERT_TRUE(waitForRoutes({"relief", "relief-flow", "assessment-info"}));
        navigator().pop();
        ASSERT_TRUE(waitForRoutes({"relief", "relief-flow"}));
        QQuickItem *choice = waitFor("choice0");
        ASSERT_TRUE(choice);
        test::tap(choice);
        QQuickItem *confirm = find("confirmButton");
        ASSERT_TRUE(confirm);
        ASSERT_TRUE(QTest::qWaitFor([&] { return confirm->property("enabled").toBool(); }, 3000));
        test::tap(confirm);
    }
    bool anyPost(const QByteArray &path) const {
        for (const auto &request : backend.server.requests())
            if (request.method == "POST" && request.path == path)
                return true;
        return false;
    }
};

TEST_F(ReliefNodes, AssessmentHandsItsAnswersToTheFlowAndTheExerciseMovesItOn) {
    for (bool bilateral : {false, true}) {
        SCOPED_TRACE(bilateral ? "two-sided" : "one-sided");
        if (bilateral) {
            // For the second pass the window is built again and the request log cleared, so sent()
            // counts from 0 again on the same backend.
            TearDown();
            backend.server.clearRequests();
            SetUp();
        }
        backend.on("POST", kReliefPath,
                   {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)),
                    FakeBackend::ok(reliefAnswer(2, "Prescription", 5)),
                    FakeBackend::ok(reliefAnswer(std::nullopt))});
        backend.onResult("GET", "/api/v1/assessments/12", quietAssessment(bilateral));
        openRelief();
        getStarted();
        answerFirstChoice();
        // A two-sided assessment hands over its left answer alone.
        ASSERT_TRUE(waitFor("prescriptionContent"));
        // Both passes expect {"12":"3"}, the first option's value, in the step from node 1.
        EXPECT_EQ(sent(1).dump(), body(1, Json{{"12", "3"}}).dump());
        EXPECT_FALSE(anyPost("/api/v1/assessment_values")) << "the flow's answers are not submitted";
        // The assessment and the exercise show inside the flow page; no route is pushed for them.
        EXPECT_EQ(routes(), (QStringList{"relief", "relief-flow"}));

        QQuickItem *next = waitFor("nextButton");
        ASSERT_TRUE(next);
        test::tap(next);
        ASSERT_TRUE(waitFor("reliefFlowSuccessPage"));
        // Next on the exercise sends node 2 with the answers unchanged.
        EXPECT_EQ(sent(2).dump(), body(2, Json{{"12", "3"}}).dump());
        EXPECT_FALSE(find("prescriptionPreview")) << "no preview inside a flow";
        EXPECT_EQ(routes(), (QStringList{"relief", "relief-flow"}));
    }
}

// The answer reaches the backend as the option gives it, under the assessment's whole id.
TEST_F(ReliefNodes, AnswersAreSentAsTheOptionGivesThem) {
    // Each case puts its own id and value into the assessment data, and the test expects them
    // unchanged under the id's decimal text.
    struct Case {
        std::int64_t id;
        std::string value;
    } cases[] = {
        {9'007'199'254'740'991, "3"}, // the largest id a QML number holds exactly
        {12, "tr\u00e8s bien \u2014 \u624b \U0001F600"},
        {4'294'967'309, R"(say "no" \ then\nstop)"},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Every case after the first gets a fresh window and an empty request log.
        if (!first) {
            TearDown();
            backend.server.clearRequests();
            SetUp();
        }
        first = false;
        backend.on("POST", kReliefPath,
                   {FakeBackend::ok(reliefAnswer(1, "Assessment", c.id)),
                    FakeBackend::ok(reliefAnswer(2, "Prescription", 5))});
        backend.onResult("GET", QByteArray("/api/v1/assessments/") + QByteArray::number(qint64(c.id)),
                         quietAssessment(false, c.id, c.value));
        openRelief();
        getStarted();
        answerFirstChoice();
        ASSERT_TRUE(waitFor("prescriptionContent"));
        const Json values{{std::to_string(c.id), c.value}};
        EXPECT_EQ(sent(1).dump(), body(1, values).dump());
        // The controller of relief 7 holds the same single answer that was sent.
        EXPECT_EQ(run->container().notifier(reliefFlowControllerProvider(7))->assessmentValues().dump(),
                  values.dump());
    }
}

TEST_F(ReliefNodes, ReentryShowsTheNodeWhereTheUserStoodWithoutAsking) {
    backend.on("POST", kReliefPath,
               {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)),
                FakeBackend::ok(reliefAnswer(2, "Prescription", 5))});
    backend.onResult("GET", "/api/v1/assessments/12", quietAssessment(false));
    openRelief();
    getStarted();
    answerFirstChoice();
    ASSERT_TRUE(waitFor("prescriptionContent"));
    goBack();
    getStarted();
    EXPECT_TRUE(waitFor("prescriptionContent"));
    // Re-entry shows the prescription from the kept response, so no third request is made.
    EXPECT_EQ(sent(2), Json()) << "no request on re-entry";
    EXPECT_EQ(sent(1).dump(), body(1, Json{{"12", "3"}}).dump());
}

TEST_F(ReliefNodes, NodeThatCannotBeFetchedShowsTheErrorScreenAndLeavesTheFlowWhereItStands) {
    backend.on("POST", kReliefPath, {FakeBackend::ok(reliefAnswer(1, "Assessment", 12))});
    // The flow reaches node 1, but fetching the assessment fails, so the flow page shows its error
    // screen.
    backend.on("GET", "/api/v1/assessments/12", {FakeBackend::status(500)});
    openRelief();
    getStarted();
    QQuickItem *goBackButton = waitFor("goBackButton");
    ASSERT_TRUE(goBackButton);
    test::tap(goBackButton);
    ASSERT_TRUE(waitForRoutes({"relief"}));

    // The flow still stands on the assessment node.
    const auto flow = run->container().read(reliefFlowControllerProvider(7));
    ASSERT_TRUE(flow.hasValue());
    // The fetch error did not move the flow; it still stands on node 1, and no step was sent.
    EXPECT_EQ(flow.valueOrNull()->nodeId, 1);
    EXPECT_EQ(sent(1), Json());
}

TEST_F(ReliefNodes, ExerciseLeadsToAnInfographicWhereTheFlowStops) {
    backend.on("POST", kReliefPath,
               {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)),
                FakeBackend::ok(reliefAnswer(2, "Prescription", 5)),
                FakeBackend::ok(reliefAnswer(3, "Infographic", 40))});
    backend.onResult("GET", "/api/v1/assessments/12", quietAssessment(false));
    openRelief();
    getStarted();
    answerFirstChoice();
    QQuickItem *next = waitFor("nextButton");
    ASSERT_TRUE(next);
    test::tap(next);

    QQuickItem *shown = waitFor("reliefInfographic");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->property("text").toString(), "Infographic");
    // The infographic is the only view left, and the close button is not shown either.
    for (const char *other : {"prescriptionContent", "assessmentContent", "reliefFlowLoading", "errorScreen",
                              "reliefFlowSuccessPage", "closeButton"})
        EXPECT_FALSE(find(other)) << other;
    EXPECT_EQ(sent(0).dump(), body(0, Json::object()).dump());
    EXPECT_EQ(sent(1).dump(), body(1, Json{{"12", "3"}}).dump());
    EXPECT_EQ(sent(2).dump(), body(2, Json{{"12", "3"}}).dump());
    // A null fourth entry means no request followed the infographic.
    EXPECT_EQ(sent(3), Json()) << "nothing moves the flow on from an infographic";
    EXPECT_EQ(routes(), (QStringList{"relief", "relief-flow"}));
}

TEST_F(ReliefNodes, FailedStepShowsTheErrorScreenAndKeepsTheAnswer) {
    backend.on("POST", kReliefPath,
               {FakeBackend::ok(reliefAnswer(1, "Assessment", 12)), FakeBackend::status(500)});
    backend.onResult("GET", "/api/v1/assessments/12", quietAssessment(false));
    openRelief();
    getStarted();
    answerFirstChoice();
    QQuickItem *goBackButton = waitFor("goBackButton");
    ASSERT_TRUE(goBackButton);
    // The failed step was sent from node 1 with the answer "3".
    EXPECT_EQ(sent(1).dump(), body(1, Json{{"12", "3"}}).dump());
    test::tap(goBackButton);
    ASSERT_TRUE(waitForRoutes({"relief"}));

    getStarted();
    EXPECT_TRUE(waitFor("errorScreen"));
    // Re-entry shows the kept failure and sends no new request.
    EXPECT_EQ(sent(2), Json()) << "the failure stands without a new request";
    EXPECT_EQ(run->container().notifier(reliefFlowControllerProvider(7))->assessmentValues().dump(),
              Json({{"12", "3"}}).dump());
}

// The road a user takes on the sandbox's lower back relief: a slider answer that leads to an exercise,
// the exercise, a multiple-choice answer that ends the flow.
class ReliefRoad : public test::ModuleRoad {};

TEST_F(ReliefRoad, WelcomeAssessmentExerciseAssessmentEnd) {
    // No apiKey or apiBaseUrl is given, so the module uses its defaults; relief 1 is the relief
    // walked.
    open({{"startingPage", "relief"}, {"reliefId", 1}, {"userId", "road-user"}});
    ASSERT_TRUE(waitForRoutes({"relief"}));
    QQuickItem *start = waitFor("getStartedButton");
    ASSERT_TRUE(start);
    test::tap(start);
    ASSERT_TRUE(waitForRoutes({"relief", "relief-flow"}));

    const auto closeInfoSheet = [&] {
        ASSERT_TRUE(waitFor("assessmentContent"));
        ASSERT_TRUE(waitForRoutes({"relief", "relief-flow", "assessment-info"}));
        navigator().pop();
        ASSERT_TRUE(waitForRoutes({"relief", "relief-flow"}));
    };
    const auto confirm = [&] {
        QQuickItem *button = find("confirmButton");
        ASSERT_TRUE(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->property("enabled").toBool(); }, 3000));
        test::tap(button);
    };

    // Pain 1 to 5: the top of the slider (5) leads to the exercise.
    closeInfoSheet();
    QQuickItem *slider = waitFor("discreteSlider");
    ASSERT_TRUE(slider);
    // A tap at 99% of the slider's width picks its top value.
    test::tap(slider, QPointF(slider->width() * 0.99, slider->height() / 2));
    confirm();

    QQuickItem *content = waitFor("prescriptionContent");
    ASSERT_TRUE(content);
    QQuickItem *name = waitFor("exerciseName");
    ASSERT_TRUE(name);
    // The name is upper-cased first, so the check does not depend on the shown letter case.
    EXPECT_EQ(name->property("text").toString().toUpper(), "CHILD'S POSE");
    QQuickItem *next = waitFor("nextButton");
    ASSERT_TRUE(next);
    test::tap(next);

    // "better" ends the flow.
    closeInfoSheet();
    QQuickItem *better = waitFor("choice0");
    ASSERT_TRUE(better);
    test::tap(better);
    confirm();
    // The second answer ends the flow inside the same flow route.
    EXPECT_TRUE(waitFor("reliefFlowSuccessPage"));
    EXPECT_EQ(routes(), (QStringList{"relief", "relief-flow"}));
}

} // namespace
} // namespace voqa

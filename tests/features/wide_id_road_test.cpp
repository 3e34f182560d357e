/*
 * Drives the whole module UI, starting from host keys or from a list, against a sandbox whose ids
 * lie above 2^32, and checks the request lines the sandbox records. Each test calls `open` with a
 * starting page, an id and a user, then follows taps and routes. `requested` polls the sandbox's
 * log of requests, `closeInfoSheet` dismisses the info route that opens over each new assessment,
 * `confirm` waits for the button to be enabled before tapping it, and `answeredIds` reads the
 * stored answers back through the repository.
 */
#include "voqa_components/features/assessments/assessments_page.h"
#include "voqa_components/services/api_providers.h"
#include "voqa_components/services/module_clock.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

#include "module_road.h"
#include "wide_id_fixtures.h"

#include "platform/clock/countdown_clock.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using namespace test::wide;

// Every road from the host's keys or a list to a request, on a sandbox whose ids lie above 2^32.
class WideIdRoad : public test::ModuleRoad {
protected:
    WideIdRoad() : ModuleRoad(fixturesDir()) {}

    // Polls for up to 5000 ms until the sandbox has logged exactly this request line.
    bool requested(const QString &line) {
        return QTest::qWaitFor([&] { return sandbox.seen().contains(line); }, 5000);
    }
    std::string seenText() const { return sandbox.seen().join("\n").toStdString(); }
    void tapShown(const QString &name) {
        QQuickItem *item = waitFor(name);
        ASSERT_TRUE(item) << name.toStdString();
        test::tap(item);
    }
    // The info sheet opens over a new assessment by itself.
    void closeInfoSheet(QStringList below) {
        // Waits for the assessment content, then for the info route on top of `below`, pops it,
        // and waits until the stack is back to `below`.
        ASSERT_TRUE(waitFor("assessmentContent"));
        ASSERT_TRUE(waitForRoutes(below + QStringList{"assessment-info"}))
            << routes().join(",").toStdString();
        navigator().pop();
        ASSERT_TRUE(waitForRoutes(below));
    }
    void confirm() {
        QQuickItem *button = waitFor("confirmButton");
        ASSERT_TRUE(button);
        // Taps only once the button's enabled property turns true, waiting for up to 3000 ms.
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->property("enabled").toBool(); }, 3000));
        test::tap(button);
    }
    // The ids of the user's stored answers, read back from the backend.
    std::set<std::int64_t> answeredIds(const std::string &userId) {
        const auto repository = run->container().read(assessmentsRepositoryProvider);
        std::set<std::int64_t> ids;
        // Keeps only the assessments that the backend reports as completed.
        for (const api::Assessment &a : test::awaitResult(repository->getAssessments(userId)))
            if (a.completed)
                ids.insert(a.id);
        return ids;
    }
};

TEST_F(WideIdRoad, AssessmentFromTheHostThroughItsAnswerToTheNextOne) {
    // A listener with an empty callback keeps the assessments list subscribed, so the completion
    // dialog has a list to search.
    auto list = run->container().listen(assessmentsProvider, [](const auto *, const auto &) {});
    open({{"startingPage", "assessment"}, {"assessmentId", kTwoSided}, {"userId", "wide-user"}});
    // The assessment fetch must carry the full wide id in its path.
    ASSERT_TRUE(requested("GET /api/v1/assessments/5000000106")) << seenText();
    closeInfoSheet({"assessment"});
    // The first choice and confirm lead to a second round, shown by the button text changing to
    // "Confirm Values", and the second choice and confirm complete it.
    tapShown("choice0");
    confirm();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return find("confirmButton")->property("text") == "Confirm Values"; }, 3000));
    tapShown("choice1");
    confirm();
    ASSERT_TRUE(waitForRoutes({"assessment", "assessment-complete"}));
    // After both rounds only this one id is stored as completed.
    EXPECT_EQ(answeredIds("wide-user"), (std::set<std::int64_t>{kTwoSided}));

    // The completion dialog's way on finds the next one of the category by the wide id.
    tapShown("continueButton");
    ASSERT_TRUE(requested("GET /api/v1/assessments/5000000107")) << seenText();
    closeInfoSheet({"assessment"});
    // The label shows the next assessment of the category, which was fetched by its wide id.
    EXPECT_EQ(waitFor("assessmentLabel")->property("text").toString(), "OVERHEAD REACH");
}

TEST_F(WideIdRoad, SeriesFromTheList) {
    open({{"startingPage", "assessments"}, {"userId", "wide-user"}});
    ASSERT_TRUE(waitForRoutes({"assessments"}));
    ASSERT_TRUE(waitFor("assessmentCard"));
    QQuickItem *page = find("assessmentsPage");
    ASSERT_TRUE(page);
    auto *model = page->findChild<AssessmentsPageModel *>();
    ASSERT_TRUE(model);
    int row = -1;
    // Finds the row of the wide series; if several rows match, the last one wins.
    for (std::size_t i = 0; i < model->rowItems().size(); ++i)
        if (model->rowItems()[i].seriesId == kSeries)
            row = int(i);
    ASSERT_GE(row, 0) << "the list has no entry of the wide series";
    // Opens the row through the page model instead of a tap.
    model->open(row);
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));
    QQuickItem *counter = waitFor("questionCounter");
    ASSERT_TRUE(counter) << "the series page found no series";
    // The series page starts at the first of its three questions and shows no error screen.
    EXPECT_EQ(counter->property("text").toString(), "QUESTION 1/3");
    EXPECT_FALSE(find("errorScreen"));
}

TEST_F(WideIdRoad, ReliefFromTheHostThroughItsAssessmentToItsExercise) {
    open({{"startingPage", "relief"}, {"reliefId", kRelief}, {"userId", "wide-user"}});
    ASSERT_TRUE(waitForRoutes({"relief"}));
    tapShown("getStartedButton");
    ASSERT_TRUE(waitForRoutes({"relief", "relief-flow"}));
    // Starting the flow posts to the relief's next page and then fetches its assessment, both by
    // wide id.
    ASSERT_TRUE(requested("POST /api/v1/relief/5000000001/next_page")) << seenText();
    ASSERT_TRUE(requested("GET /api/v1/assessments/5000000110")) << seenText();

    // Pain at the top of the slider (5) leads to the exercise: the answer went under the wide id.
    closeInfoSheet({"relief", "relief-flow"});
    QQuickItem *slider = waitFor("discreteSlider");
    ASSERT_TRUE(slider);
    // A tap at 99% of the width and half the height picks the slider's top value.
    test::tap(slider, QPointF(slider->width() * 0.99, slider->height() / 2));
    confirm();
    ASSERT_TRUE(requested("GET /api/v1/partner_exercises/5000000313")) << seenText();
    QQuickItem *name = waitFor("exerciseName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->property("text").toString().toUpper(), "CHILD'S POSE");
}

TEST_F(WideIdRoad, PrescriptionFromTheList) {
    open({{"startingPage", "prescriptions"}, {"userId", "wide-user"}});
    ASSERT_TRUE(waitForRoutes({"prescriptions"}));
    tapShown("exerciseTile1"); // Child's Pose
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
    // The prescription page fetches the exercise by its wide id before showing its name.
    ASSERT_TRUE(requested("GET /api/v1/partner_exercises/5000000313")) << seenText();
    QQuickItem *name = waitFor("exerciseName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->property("text").toString(), "Child's Pose");
}

TEST_F(WideIdRoad, TemplateFromTheGrid) {
    // A manual clock replaces the module clock, so the loading page's waiting is advanced by hand
    // instead of in real time.
    auto clock = std::make_shared<media::ManualClock>();
    run->container().notifier(moduleClockProvider)->use(clock);
    open({{"startingPage", "minis"}, {"userId", "wide-user"}});
    ASSERT_TRUE(waitForRoutes({"minis"}));
    QQuickItem *grid = waitFor("sessionsScroll");
    ASSERT_TRUE(grid);
    QQuickItem *morning = nullptr;
    // Searches the grid's descendants for the tile named "Morning Mobility Flow"; the last match
    // wins.
    for (QQuickItem *item : test::QmlScene::descendants(grid))
        if (item->objectName() == "workoutItem" &&
            test::findItem(item, "workoutItemName")->property("text") == "Morning Mobility Flow")
            morning = item;
    ASSERT_TRUE(morning);
    test::tap(test::findItem(morning, "workoutItemCard"));
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-loading"}));
    // Advances by 3600 * 1000 ms, one hour, then lets pending work run.
    clock->advance(3600 * 1000);
    test::settle();
    // The generate request carries both the wide template id and the user id as a query parameter.
    EXPECT_TRUE(requested("GET /api/v1/workout_templates/5000000041/generate_workout?user_id=wide-user"))
        << seenText();
}

} // namespace
} // namespace voqa

#include "module_road.h"
#include "voqa_components/common_widgets/assessment/assessment_page.h"
#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

using namespace voqa;

namespace {

// One assessment of the sandbox answered by taps, from the start value "assessment".
class AssessmentRoad : public voqa::test::ModuleRoad {
protected:
    // Waits for the page and closes the info sheet that opens over it by itself.
    void openAndCloseInfo(int id) {
        open({{"startingPage", "assessment"}, {"assessmentId", id}, {"userId", "u1"}});
        ASSERT_TRUE(waitForRoutes({"assessment", "assessment-info"})) << routes().join(",").toStdString();
        navigator().pop();
        ASSERT_TRUE(waitForRoutes({"assessment"}));
    }
    void tapName(const char *name) {
        QQuickItem *item = waitFor(name);
        ASSERT_TRUE(item) << name;
        voqa::test::tap(item);
    }
    QString buttonText() {
        return find("confirmButton") ? find("confirmButton")->property("text").toString() : "";
    }
    bool buttonEnabled() {
        return find("confirmButton") && find("confirmButton")->property("enabled").toBool();
    }
};

TEST_F(AssessmentRoad, OneSidedDropDownToTheCompletionAndBackToTheList) {
    openAndCloseInfo(107); // "Overhead Reach", a drop-down
    EXPECT_EQ(waitFor("assessmentLabel")->property("text").toString(), "OVERHEAD REACH");
    EXPECT_EQ(buttonText(), "Confirm");
    EXPECT_FALSE(buttonEnabled());
    QQuickItem *panel = waitFor("panel1");
    ASSERT_TRUE(panel);
    voqa::test::tap(voqa::test::findItem(panel, "headerRow"), QPointF(20, 20));
    ASSERT_TRUE(buttonEnabled());
    tapName("confirmButton");
    ASSERT_TRUE(waitForRoutes({"assessment", "assessment-complete"}));
    ASSERT_TRUE(waitFor("seeAllAssessments"));
    EXPECT_FALSE(find("continueButton")) << "opened on one assessment: no list, no next one";

    tapName("seeAllAssessments");
    if (featureRoute("assessments")) {
        ASSERT_TRUE(waitForRoutes({"assessments"}));
        const std::string report = leave();
        EXPECT_NE(report.find(R"("assessmentsSubmitted":1)"), std::string::npos) << report;
    } else { // a module without the list leaves rather than emptying its navigator
        ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 3000));
        EXPECT_FALSE(routes().isEmpty());
        EXPECT_NE(reports.back().find(R"("assessmentsSubmitted":1)"), std::string::npos) << reports.back();
    }
}

TEST_F(AssessmentRoad, TwoSidedThenContinueToTheNextOfItsCategory) {
    // The list has been opened, as when the user came from it.
    auto list = run->container().listen(assessmentsProvider, [](const auto *, const auto &) {});
    openAndCloseInfo(106); // "Hip Internal Rotation": two-sided multiple choice, followed by 107
    EXPECT_EQ(buttonText(), "Confirm Side");
    tapName("choice0");
    tapName("confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttonText() == "Confirm Values"; }, 3000));
    EXPECT_FALSE(buttonEnabled()) << "the right side starts with nothing chosen";
    tapName("choice1");
    tapName("confirmButton");
    ASSERT_TRUE(waitForRoutes({"assessment", "assessment-complete"}));

    tapName("continueButton");
    ASSERT_TRUE(waitForRoutes({"assessment", "assessment-info"}));
    EXPECT_EQ(navigator().entries().front().route.properties.value("assessmentId").toLongLong(), 107);
    const std::string report = leave();
    EXPECT_NE(report.find(R"("assessmentsStarted":1,"assessmentsSubmitted":1)"), std::string::npos) << report;
}

TEST_F(AssessmentRoad, CompletionDialogShowsTheAssessmentsVideo) {
    openAndCloseInfo(102); // "Thoracic Rotation", one-sided multiple choice with a video
    tapName("choice0");
    tapName("confirmButton");
    ASSERT_TRUE(waitForRoutes({"assessment", "assessment-complete"}));
    QQuickItem *video = waitFor("completeVideo");
    ASSERT_TRUE(video);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return video->property("item").value<QQuickItem *>() != nullptr; }, 3000))
        << "the dialog made no player for its video";
}

// What a page started acts only while the page stands: an answer that comes back after the user went
// back, or the info sheet's delay ending then, opens nothing over the list.
TEST_F(AssessmentRoad, WorkOfAPageThatLeftOpensNothingOverTheList) {
    open({{"startingPage", "assessments"}, {"userId", "u-left"}});
    ASSERT_TRUE(waitForRoutes({"assessments"}));
    navigator().push(routes::assessment(102)); // as a card of the list does
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment", "assessment-info"}));
    navigator().pop();
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment"}));
    tapName("choice0");
    QPointer<AssessmentContentModel> content =
        waitFor("assessmentContent")->findChild<AssessmentContentModel *>();
    ASSERT_TRUE(content && content->canConfirm());

    content->confirm(); // the answer is on its way when the user goes back
    // The back key's own road, without turning the event loop: the page must still be sliding out below.
    navigator().backKey();
    EXPECT_EQ(routes(), QStringList{"assessments"});
    ASSERT_TRUE(content) << "the page is still sliding out";
    content->showInfo(); // as the info sheet's delay ending now
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !sandbox.seen().filter(QRegularExpression("^POST /api/v1/assessment_values")).isEmpty();
        },
        5000))
        << sandbox.seen().join("\n").toStdString();
    test::settle();
    EXPECT_EQ(routes(), QStringList{"assessments"});
    // The list is where the user is: the back key leaves from it.
    QTest::keyClick(run->window(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 3000));
}

TEST_F(AssessmentRoad, AnUnknownAssessmentShowsTheErrorScreen) {
    open({{"startingPage", "assessment"}, {"assessmentId", 999999}, {"userId", "u1"}});
    ASSERT_TRUE(waitFor("errorScreen"));
    EXPECT_EQ(routes(), QStringList{"assessment"});
}

} // namespace

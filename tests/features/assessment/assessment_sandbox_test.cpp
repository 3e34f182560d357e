/*
 * Drives the assessment providers end to end against a local sandbox backend. A module session is
 * configured with the sandbox's address and API key. It loads the list, answers bilateral
 * assessment 106 through its form provider and answers series 1 through its series notifier. It
 * then settles the list again to check that both are marked completed and that usage counts two
 * submissions. Each page is stood in for by holding its provider, so the state under test stays in
 * the container while the test drives it.
 */
#include "voqa_components/common_widgets/assessment/providers/assessment_input.h"
#include "voqa_components/common_widgets/assessment/providers/assessment_providers.h"
#include "voqa_components/features/assessment_series/providers/assessment_series.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

#include "sandbox_backend/sandbox_backend.h"

#include "list_fixture.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using Categories = std::vector<AssessmentCategory>;

// The completion mark of the first entry with that id (a single assessment's or a series').
std::optional<bool> completed(const Categories &categories, std::int64_t id, bool isSeries) {
    // Categories and entries are searched in order and the first match wins, so an id listed in
    // two categories reports only the first one's mark. The isSeries check keeps a single
    // assessment and a series that share an id apart.
    for (const AssessmentCategory &category : categories)
        for (const AssessmentInfo &entry : category.assessmentInfos)
            if (entry.id == id && entry.isSeries() == isSeries)
                return entry.completed;
    // No match gives nullopt, which equals neither true nor false, so a missing entry fails the
    // checks below.
    return std::nullopt;
}

// From the list to a stored two-sided answer and a stored series, as the pages drive the state.
TEST(AssessmentStateOnTheSandbox, AnswersReachTheBackendAndTheListMarksThem) {
    sandbox::SandboxBackend backend;
    // A result of 0 means the backend could not listen, and nothing after it can run.
    ASSERT_NE(backend.listen(0), 0);
    test::ModuleSession module;
    module.configure({.apiKey = sandbox::SandboxBackend::defaultApiKey().toStdString(),
                      .apiBaseUrl = backend.baseUrlText().toStdString(),
                      .userId = "state-road-user"});
    auto listPage = module.hold(assessmentsProvider);
    const auto list = module.settled(assessmentsProvider);
    ASSERT_TRUE(list.hasValue()) << list.errorText();
    EXPECT_EQ(completed(list.requireValue(), 106, false), false);
    EXPECT_EQ(completed(list.requireValue(), 1, true), false);
    // Read from the held list: the entry after 106 there is 107.
    EXPECT_EQ(module.container.read(nextAssessmentIdProvider(106)), 107);

    auto assessmentPage = module.hold(getAssessmentProvider(106));
    const auto fetched = module.settled(getAssessmentProvider(106));
    ASSERT_TRUE(fetched.hasValue()) << fetched.errorText();
    // Bilateral, so two answers are confirmed, one per side. No submit call follows, yet the test
    // waits for the status to leave inProgress, so the second confirm is what starts the post.
    ASSERT_TRUE(fetched.requireValue().isBilateral);
    const auto form = assessmentInputProvider(fetched.requireValue());
    auto formPage = module.hold(form);
    auto input = module.container.notifier(form);
    input->addAnswer("full");
    input->confirmAnswer();
    input->addAnswer("half");
    input->confirmAnswer();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return module.container.read(form).status != FormSubmissionStatus::inProgress; }, 5000));
    EXPECT_EQ(module.container.read(form).status, FormSubmissionStatus::success);
    EXPECT_EQ(module.container.read(nextAssessmentIdProvider(106)), 107) << "from the list on screen";

    const auto seriesProvider = assessmentSeriesProvider(1);
    auto seriesPage = module.hold(seriesProvider);
    auto series = module.container.notifier(seriesProvider);
    // Three questions, so three answers are given, with setNextAssessment between them and none
    // after the last.
    ASSERT_EQ(module.container.read(seriesProvider).questionCount, 3);
    series->addAnswer("full");
    series->setNextAssessment();
    series->addAnswer("2");
    series->setNextAssessment();
    series->addAnswer("4");
    // test::await drives the returned submission to its end. A false result stops the test before
    // the status is read.
    ASSERT_TRUE(test::await(series->submitAnswers()));
    EXPECT_EQ(module.container.read(seriesProvider).status, FormSubmissionStatus::success);

    // Settled again after both posts, the list carries the backend's marks: 106 and series 1 done,
    // and their neighbours 107 and series 2 untouched.
    const auto refreshed = module.settled(assessmentsProvider);
    ASSERT_TRUE(refreshed.hasValue()) << refreshed.errorText();
    EXPECT_EQ(completed(refreshed.requireValue(), 106, false), true);
    EXPECT_EQ(completed(refreshed.requireValue(), 107, false), false);
    EXPECT_EQ(completed(refreshed.requireValue(), 1, true), true);
    EXPECT_EQ(completed(refreshed.requireValue(), 2, true), false);
    // One count for the form and one for the series.
    EXPECT_EQ(module.container.read(usageDataManagerProvider).assessmentsSubmitted, 2);
}

} // namespace
} // namespace voqa

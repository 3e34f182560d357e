/*
 * Tests assessmentListRows, which flattens categories into title and entry rows for the list page.
 * It also tests the list page and counter models on a container whose assessments list the fixture
 * serves itself. The fixture overrides assessmentsProvider with serve, which counts loads, can
 * wait on a zero-delay timer until release, and can throw. startPage creates both models and waits
 * until the page leaves Loading. Tests then read the rows, the counter text, the navigator's
 * routes after taps and the usage store's start count.
 */
#include "voqa_components/features/assessments/assessments_page.h"

#include "voqa_components/features/assessments/providers/assessments_counter.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

#include "assessment_fixture.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::assessment;
using test::Categories;
using test::series;
using test::single;

AssessmentInfo done(AssessmentInfo entry) {
    entry.completed = true;
    return entry;
}

AssessmentCategory named(std::int64_t id, std::string name, std::vector<AssessmentInfo> entries) {
    // The id doubles as the category's order.
    return {.id = id, .name = std::move(name), .order = id, .assessmentInfos = std::move(entries)};
}

// One row as a short text: "title Movement Screens", "entry 7", "entry 7 done end".
std::vector<std::string> describe(const std::vector<AssessmentListRow> &rows) {
    std::vector<std::string> out;
    for (const AssessmentListRow &row : rows) {
        std::string text =
            row.isTitle ? "title " + row.title.toStdString()
                        : "entry " + std::to_string(row.assessmentId.value_or(row.seriesId.value_or(-1)));
        if (row.completed)
            text += " done";
        if (row.sectionEnd)
            text += " end";
        out.push_back(text);
    }
    return out;
}

// Per the cases: a named category gets a title row in title case, even from "movement  screens"
// with two spaces. The last row of each section carries the end mark. A category with no name and
// no entries gives no rows at all.
TEST(AssessmentListRows, OneSectionPerCategory) {
    struct Case {
        const char *name;
        Categories categories;
        std::vector<std::string> rows;
    } cases[] = {
        {"a named category: its title in title case, then its entries",
         {named(1, "movement  screens", {single(11), done(single(12))})},
         {"title Movement Screens", "entry 11", "entry 12 done end"}},
        {"an unnamed category shows its cards without a title",
         {named(1, "", {single(11)}), named(2, "quick checks", {single(21)})},
         {"entry 11 end", "title Quick Checks", "entry 21 end"}},
        {"a category without entries shows only its title",
         {named(1, "empty", {}), named(2, "", {single(21)})},
         {"title Empty end", "entry 21 end"}},
        {"a category with neither shows nothing", {named(1, "", {})}, {}},
        {"a series is one entry, whatever its members",
         {named(1, "series", {series(5, {assessment(51), assessment(52)})})},
         {"title Series", "entry 5 end"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(assessmentListRows(c.categories)), c.rows) << c.name;
}

TEST(AssessmentListRows, RowsOfOneCategoryAndEntryKeepTheirKeyAcrossCategories) {
    // The same assessment in two categories is two rows, told apart by their category.
    const auto rows = assessmentListRows({named(1, "", {single(7)}), named(2, "", {single(7)})});
    ASSERT_EQ(rows.size(), 2u);
    // Same entry, different category: their keys must differ.
    EXPECT_NE(rows[0].key(), rows[1].key());
    // A series and a single assessment with the same id are different entries.
    const auto mixed = assessmentListRows({named(1, "", {single(7), series(7, {assessment(71)})})});
    ASSERT_EQ(mixed.size(), 2u);
    // A series and a single assessment sharing id 7 in one category must not share a key.
    EXPECT_NE(mixed[0].key(), mixed[1].key());
}

// The list page's model on a container whose list the test serves: held back until released when
// `hold` is set, failing when `fail` is set.
class AssessmentsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The navigator starts on the list route and is supplied before any model starts.
        state::Container::setRoot(&container);
        navigator.reset(AssessmentsPage::route());
        supplyNavigator(container, &navigator);
    }
    void TearDown() override {
        // Both models are dropped before the root container is cleared.
        model.reset();
        counter.reset();
        state::Container::setRoot(nullptr);
    }

    void startPage() {
        model = std::make_unique<AssessmentsPageModel>();
        model->start();
        counter = std::make_unique<AssessmentCounterModel>();
        counter->start();
        // Waits up to 5 seconds for the first load to end, either as data or as an error.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->state() != state::AsyncState::Loading; }, 5000));
    }
    void release() {
        // hold is cleared before the timer fires, so a load begun after release does not wait.
        hold = false;
        gate.start(0);
    }

    Categories list;
    bool hold = false;
    bool fail = false;
    int loads = 0;
    QTimer gate;
    state::Container container{{assessmentsProvider.overrideWith([this](state::Ref &) {
        // Counted before serve runs, so every fetch counts, failed ones included.
        ++loads;
        return serve(this);
    })}};
    navigation::Navigator navigator;
    std::unique_ptr<AssessmentsPageModel> model;
    std::unique_ptr<AssessmentCounterModel> counter;

private:
    static QCoro::Task<Categories> serve(AssessmentsPageTest *test) {
        // A load begun while hold is set stays pending until the gate's next timeout, which only
        // release starts.
        if (test->hold)
            co_await qCoro(&test->gate, &QTimer::timeout);
        // Thrown inside the task, this reaches the provider as a failed load, which the page shows
        // as Error.
        if (test->fail)
            throw std::runtime_error("the list could not be read");
        // list is copied when the load finishes, not when it starts, so a change made before
        // release is what arrives.
        co_return test->list;
    }
};

TEST_F(AssessmentsPageTest, CounterCountsEntriesNotAssessments) {
    list = {
        named(1, "screens", {done(series(5, {assessment(51), assessment(52), assessment(53)})), single(6)}),
        named(2, "", {done(single(7))})};
    // Series 5 is done and counts once despite three members, 6 is not, and 7 is done: 2/3. The
    // rows are the title plus entries 5, 6 and 7, so 4, since the unnamed category has no title
    // row.
    startPage();
    EXPECT_EQ(model->state(), state::AsyncState::Data);
    EXPECT_EQ(counter->text(), "2/3 complete");
    EXPECT_EQ(container.read(assessmentsCounterProvider), std::make_pair(2, 3));
    EXPECT_EQ(model->rows()->count(), 4);
}

TEST_F(AssessmentsPageTest, AFailedListShowsTheErrorAndCountsNothing) {
    fail = true;
    startPage();
    EXPECT_EQ(model->state(), state::AsyncState::Error);
    // With no list there is nothing to count, and the counter shows 0/0.
    EXPECT_EQ(counter->text(), "0/0 complete");
    EXPECT_EQ(model->rows()->count(), 0);
}

TEST_F(AssessmentsPageTest, ARefreshKeepsThePreviousListUntilTheNewOneArrives) {
    list = {named(1, "screens", {single(6), single(7)})};
    startPage();
    QSignalSpy resets(model->rows(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(model->rows(), &QAbstractItemModel::dataChanged);

    list = {named(1, "screens", {done(single(6)), single(7)})};
    hold = true;
    // With hold set, the reload stays pending, so the page is Refreshing and still shows the old
    // rows and count.
    container.invalidate(assessmentsProvider);
    test::settle();
    EXPECT_EQ(model->state(), state::AsyncState::Refreshing);
    EXPECT_EQ(describe(model->rowItems()),
              (std::vector<std::string>{"title Screens", "entry 6", "entry 7 end"}));
    EXPECT_EQ(counter->text(), "0/2 complete");

    release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->state() == state::AsyncState::Data; }, 5000));
    EXPECT_EQ(describe(model->rowItems()),
              (std::vector<std::string>{"title Screens", "entry 6 done", "entry 7 end"}));
    EXPECT_EQ(counter->text(), "1/2 complete");
    // The changed card is updated in place: the rows that stay keep their delegates.
    EXPECT_EQ(resets.count(), 0);
    // Only entry 6 changed, giving one dataChanged and no reset; 2 loads in all.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(loads, 2);
}

TEST_F(AssessmentsPageTest, ATapCountsOneStartAndOpensTheEntry) {
    list = {named(1, "screens", {series(5, {assessment(51)}), single(6)})};
    struct Case {
        int row;
        const char *route;
        const char *idProperty;
        qint64 id;
    } cases[] = {{1, "assessment-series", "seriesId", 5}, {2, "assessment", "assessmentId", 6}};
    for (const Case &c : cases) {
        // Each case starts again from the list route alone.
        navigator.reset(AssessmentsPage::route());
        startPage();
        const int before = container.read(usageDataManagerProvider).assessmentsStarted;
        model->open(c.row);
        // A second tap in the same turn finds the list covered and does nothing.
        model->open(c.row);
        EXPECT_EQ(container.read(usageDataManagerProvider).assessmentsStarted, before + 1) << c.route;
        EXPECT_EQ(navigator.names(), (QStringList{"assessments", c.route}));
        EXPECT_EQ(navigator.entries().back().route.properties.value(c.idProperty).toLongLong(), c.id);
    }
}

TEST_F(AssessmentsPageTest, TitlesAndRowsOutsideTheListOpenNothing) {
    list = {named(1, "screens", {single(6)})};
    startPage();
    // Row -1 is before the list, row 0 is the title, and row 2 is past the last row, since the
    // rows are only the title and 6.
    for (int row : {-1, 0, 2})
        model->open(row);
    EXPECT_EQ(container.read(usageDataManagerProvider).assessmentsStarted, 0);
    EXPECT_EQ(navigator.names(), QStringList{"assessments"});
}

} // namespace
} // namespace voqa

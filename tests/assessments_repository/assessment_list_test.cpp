/*
 * Tests markCompleted and groupAssessmentCategories on values read from the shared JSON samples.
 * markCompleted is checked to derive each completed mark from the assessment ids in the user's
 * values alone. Grouping is checked for the single unnamed category used without categories,
 * series entries in each series list's order, thumbnail-filtered single entries, members shared
 * between copies and texts that outlive the list. A parameterised suite then checks that the
 * one-pass overload of groupAssessmentCategories matches marking then grouping.
 */
#include "assessments_repository/assessment_list.h"

#include "api_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace voqa {
namespace {

using test::Json;

// Reads the sample assessment and passes completed to copyWith, so cases can start from an
// assessment that already carries a mark.
api::Assessment assessment(std::int64_t id, std::optional<std::int64_t> series = std::nullopt,
                           std::string thumbnail = "t.png", bool completed = false) {
    return json::read<api::Assessment>(test::assessmentJson(id, series, thumbnail)).copyWith(completed);
}

// Each id in seriesIds adds one series sample to the category, in the given order.
api::AssessmentCategory category(std::int64_t id, std::vector<std::int64_t> seriesIds = {}) {
    Json series = Json::array();
    for (auto s : seriesIds)
        series.push_back(test::serieJson(s));
    return json::read<api::AssessmentCategory>(test::categoryJson(id, series));
}

// Entry ids in order; a series entry's id is its series id, so a category with series 10 gives
// {10}.
std::vector<std::int64_t> ids(const AssessmentCategory &c) {
    std::vector<std::int64_t> out;
    for (const auto &info : c.assessmentInfos)
        out.push_back(info.id);
    return out;
}

// Values link value ids 1, 2, 3 to assessments 2, 99 and 3. Id 99 matches nothing, and the third
// value has its value cleared yet still marks assessment 3, while assessment 1 loses the mark it
// came in with.
TEST(MarkCompleted, UsesOnlyTheAssessmentIdOfEachValue) {
    const auto values = std::vector<api::UserAssessmentValue>{
        json::read<api::UserAssessmentValue>(test::userValueJson(1, 2)),
        json::read<api::UserAssessmentValue>(test::userValueJson(2, 99)), [] {
            auto v = json::read<api::UserAssessmentValue>(test::userValueJson(3, 3));
            v.value.reset();
            return v;
        }()};
    const auto marked =
        markCompleted({assessment(1, {}, "t", true), assessment(2), assessment(3), assessment(4)}, values);
    std::vector<bool> completed;
    for (const auto &a : marked)
        completed.push_back(a.completed);
    EXPECT_EQ(completed, (std::vector<bool>{false, true, true, false})) << "marks are recomputed, not kept";
}

TEST(GroupCategories, WithoutCategoriesListsEveryAssessmentOnce) {
    const auto result =
        groupAssessmentCategories({assessment(3, 7, ""), assessment(1), assessment(2, {}, "")}, {});
    // With no categories every assessment lands in one category with id 0, an empty name and order
    // 0, in input order, whatever its series or thumbnail.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].id, 0);
    EXPECT_EQ(result[0].name, "");
    EXPECT_EQ(result[0].order, 0);
    EXPECT_EQ(ids(result[0]), (std::vector<std::int64_t>{3, 1, 2}));
    for (const auto &info : result[0].assessmentInfos)
        EXPECT_TRUE(info.isSingleAssessment());
}

// Trace: category 9 lists series 20 (assessment 2, completed), 10 (assessments 1 and 4, neither
// completed) and 30 (no members). Categories 8 and 6 list just 1 and 3, the only assessments with
// a non-empty thumbnail, and category 7 holds series 10.
TEST(GroupCategories, BuildsSeriesAndSingleEntriesInServerOrder) {
    const std::vector<api::Assessment> assessments{assessment(1, 10), assessment(2, 20, "", true),
                                                   assessment(3), assessment(4, 10, "", false),
                                                   assessment(5, {}, "")};
    const auto result = groupAssessmentCategories(
        assessments, {category(9, {20, 10, 30}), category(8), category(7, {10}), category(6)});
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(result[0].id, 9) << "no sorting by order";
    EXPECT_EQ(result[1].id, 8);

    // Series entries, in the series list's order.
    const auto &series = result[0].assessmentInfos;
    ASSERT_EQ(series.size(), 3u);
    // Field order is id, name, order, description, thumbnailUrl, completed, seriesId,
    // assessmentId, then members; equality ignores members, so the empty list here still matches.
    EXPECT_EQ(series[0],
              (AssessmentInfo{
                  20, "Series 20", 2, "A series", "https://cdn.test/s.png", true, 20, std::nullopt, {}, {}}));
    ASSERT_EQ(series[0].assessments.size(), 1u);
    EXPECT_EQ(series[0].assessments[0].id, 2);
    EXPECT_EQ(series[1].id, 10);
    EXPECT_FALSE(series[1].completed);
    ASSERT_EQ(series[1].assessments.size(), 2u);
    EXPECT_EQ(series[1].assessments[0].id, 1);
    EXPECT_EQ(series[1].assessments[1].id, 4);
    EXPECT_TRUE(series[1].isSeries());
    EXPECT_EQ(series[2].id, 30) << "a series without members still has an entry";
    EXPECT_TRUE(series[2].assessments.empty());
    EXPECT_FALSE(series[2].completed);

    // Categories without series list the assessments with a thumbnail, series members included.
    EXPECT_EQ(ids(result[1]), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(ids(result[3]), ids(result[1]));
    EXPECT_EQ(result[1].assessmentInfos[0],
              (AssessmentInfo{
                  1, "Assessment 1", 0, "How far can you reach?", "t.png", false, std::nullopt, 1, {}, {}}));
    EXPECT_EQ(ids(result[2]), (std::vector<std::int64_t>{10}));
}

TEST(GroupCategories, SeriesShareTheirMembersInsteadOfCopyingThem) {
    const auto result = groupAssessmentCategories({assessment(1, 10), assessment(2, 10)},
                                                  {category(1, {10}), category(2, {10})});
    const AssessmentMembers &first = result[0].assessmentInfos[0].assessments;
    const AssessmentMembers &again = result[1].assessmentInfos[0].assessments;
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(again.size(), 2u);
    // Equal addresses prove the two entries read the same stored assessments rather than separate
    // copies.
    EXPECT_EQ(&first[0], &again[0]) << "the same series in two categories holds the same assessments";
    const auto copy = result;
    EXPECT_EQ(&copy[0].assessmentInfos[0].assessments[1], &first[1]) << "so does a copy of the list";
    EXPECT_EQ(first.toVector(), (std::vector<api::Assessment>{assessment(1, 10), assessment(2, 10)}));
}

// Entries show the texts of the list they came from, which every copy of an entry keeps: an entry kept
// after the list and its input are gone still reads them.
TEST(GroupCategories, EntriesShareTheListsTextsAndKeepThem) {
    std::optional<AssessmentInfo> seriesEntry;
    std::optional<AssessmentInfo> singleEntry;
    {
        auto result =
            groupAssessmentCategories({assessment(1, 10, "t.png")}, {category(1, {10}), category(2)});
        const AssessmentInfo &single = result[1].assessmentInfos.at(0);
        const api::Assessment &member = result[0].assessmentInfos.at(0).assessments[0];
        // Equal data pointers show the single entry's name and thumbnail read the member
        // assessment's stored strings instead of copying them.
        EXPECT_EQ(single.name.data(), member.label.data()) << "a single entry copies no text";
        EXPECT_EQ(single.thumbnailUrl.data(), member.assessmentThumbnail.data());
        // Copies are taken inside the block; result and its input are destroyed at its end, so the
        // checks below show that copies keep those texts alive.
        seriesEntry = result[0].assessmentInfos[0];
        singleEntry = single;
    }
    EXPECT_EQ(seriesEntry->name, "Series 10");
    EXPECT_EQ(seriesEntry->thumbnailUrl, "https://cdn.test/s.png");
    EXPECT_EQ(singleEntry->name, "Assessment 1");
    EXPECT_EQ(singleEntry->description, "How far can you reach?");
    EXPECT_EQ(singleEntry->thumbnailUrl, "t.png");

    // So do entries made one at a time, from values the caller then drops.
    const AssessmentInfo made = AssessmentInfo::fromAssessment(assessment(2, {}, "u.png"));
    EXPECT_EQ(made.name, "Assessment 2");
    EXPECT_EQ(made.thumbnailUrl, "u.png");
}

TEST(GroupCategories, ACategoryWithoutSeriesOrThumbnailsStaysEmpty) {
    const auto result =
        groupAssessmentCategories({assessment(1, {}, ""), assessment(2, {}, "")}, {category(4)});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].name, "Category 4");
    // Name and order come from the category sample; with no series and only empty thumbnails the
    // category has no entries but is still listed.
    EXPECT_EQ(result[0].order, 5);
    EXPECT_TRUE(result[0].assessmentInfos.empty());
}

TEST(GroupCategories, ASeriesIsCompletedByAnyMember) {
    const auto result = groupAssessmentCategories(
        {assessment(1, 10), assessment(2, 10, "", true), assessment(3, 10)}, {category(1, {10})});
    // Only assessment 2 is completed, and that one member is enough to complete series 10.
    EXPECT_TRUE(result.at(0).assessmentInfos.at(0).completed);
}

// One parameterised case: its assessments, the assessment ids to build user values for, and the
// categories to group into.
struct MarkAndGroupCase {
    std::string name;
    std::vector<api::Assessment> assessments;
    std::vector<std::int64_t> answered; // assessment ids of the user's values
    std::vector<api::AssessmentCategory> categories;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const MarkAndGroupCase &c, std::ostream *out) {
    *out << c.name;
}

// Value i gets id i + 1 and names assessmentIds[i], so {2, 2} yields values 1 and 2 both naming
// assessment 2.
std::vector<api::UserAssessmentValue> valuesFor(const std::vector<std::int64_t> &assessmentIds) {
    std::vector<api::UserAssessmentValue> values;
    for (std::size_t i = 0; i < assessmentIds.size(); ++i)
        values.push_back(
            json::read<api::UserAssessmentValue>(test::userValueJson(std::int64_t(i) + 1, assessmentIds[i])));
    return values;
}

// The whole result in its text form: entries, their members and every member's mark.
std::string text(const std::vector<AssessmentCategory> &categories) {
    std::string out;
    for (const auto &category : categories)
        out += category.toString() + "\n";
    return out;
}

class MarkAndGroup : public ::testing::TestWithParam<MarkAndGroupCase> {};

// Compares text forms because entry equality ignores members, while the text also shows each
// member and its mark. Each series must then be completed exactly when some member is.
TEST_P(MarkAndGroup, OnePassGivesWhatMarkingThenGroupingGives) {
    const MarkAndGroupCase &c = GetParam();
    const auto values = valuesFor(c.answered);
    const auto twoSteps = groupAssessmentCategories(markCompleted(c.assessments, values), c.categories);
    const auto onePass = groupAssessmentCategories(c.assessments, values, c.categories);
    EXPECT_EQ(text(onePass), text(twoSteps));
    for (const auto &category : onePass)
        for (const auto &entry : category.assessmentInfos) {
            if (!entry.isSeries())
                continue;
            EXPECT_EQ(entry.completed, std::any_of(entry.assessments.begin(), entry.assessments.end(),
                                                   [](const auto &a) { return a.completed; }))
                << entry.toString();
        }
}

// The cases cover no categories with duplicate value ids, an unknown id 99, marks that must be
// dropped when there are no values, and negative or far-apart ids. The last argument names each
// instance by its case name.
INSTANTIATE_TEST_SUITE_P(
    Lists, MarkAndGroup,
    ::testing::Values(
        MarkAndGroupCase{
            "NoCategories", {assessment(3, 7, ""), assessment(1, {}, "t", true), assessment(2)}, {2, 2}, {}},
        MarkAndGroupCase{"SeriesAndSingles",
                         {assessment(1, 10), assessment(2, 20, ""), assessment(3), assessment(4, 10, ""),
                          assessment(5, {}, "")},
                         {4, 5, 99, 4},
                         {category(9, {20, 10, 30}), category(8), category(7, {10}), category(6)}},
        MarkAndGroupCase{
            "MarksAreRecomputed",
            {assessment(1, 10, "t", true), assessment(2, 10, "t", true), assessment(3, {}, "t", true)},
            {},
            {category(1, {10}), category(2)}},
        MarkAndGroupCase{"FarApartIds",
                         {assessment(1'000'000'000'000, 1'000'000'000'000'000), assessment(-5, -2),
                          assessment(7, 1'000'000'000'000'000), assessment(8, 3)},
                         {7, -5, 123'456'789'012},
                         {category(1, {-2, 1'000'000'000'000'000}), category(2), category(3, {3})}}),
    [](const auto &info) { return info.param.name; });

// Two series entries that differ only in members compare and hash equal; changing completed
// changes both, and a category's equality does take its entries into account.
TEST(AssessmentInfoValue, MembersDoNotTakePartInEquality) {
    auto a =
        AssessmentInfo::fromSeries(json::read<api::AssessmentSerie>(test::serieJson(1)), {assessment(1)});
    auto b = AssessmentInfo::fromSeries(json::read<api::AssessmentSerie>(test::serieJson(1)), {});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    b.completed = true;
    EXPECT_NE(a, b);
    EXPECT_NE(a.hash(), b.hash());
    const auto single = AssessmentInfo::fromAssessment(assessment(1));
    EXPECT_EQ(single.toString(),
              "AssessmentInfo(id: 1, name: Assessment 1, order: 0, description: How far can you reach?, "
              "thumbnailUrl: t.png, completed: false, seriesId: null, assessmentId: 1, assessments: [])");
    AssessmentCategory category{1, "c", 2, {single}};
    EXPECT_EQ(category, (AssessmentCategory{1, "c", 2, {single}}));
    EXPECT_NE(category, (AssessmentCategory{1, "c", 2, {}}));
    EXPECT_EQ(category.hash(), (AssessmentCategory{1, "c", 2, {single}}).hash());
}

} // namespace
} // namespace voqa

#include "platform/state/container.h"
#include "qml_test_support.h"
#include "voqa_components/features/assessments/assessments_page.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

#include <QQuickStyle>
#include <gtest/gtest.h>

namespace voqa {
namespace {

constexpr int kEntries = 60000;

QCoro::Task<std::vector<AssessmentCategory>> manyEntries(state::Ref &) {
    AssessmentCategory category{.id = 1, .name = "screens", .order = 0};
    category.assessmentInfos.reserve(kEntries);
    for (int id = 1; id <= kEntries; ++id) {
        api::Assessment assessment;
        assessment.id = id;
        assessment.label = "Assessment " + std::to_string(id);
        assessment.description = "How far can you reach?";
        assessment.completed = id % 3 == 0;
        category.assessmentInfos.push_back(AssessmentInfo::fromAssessment(assessment));
    }
    co_return std::vector<AssessmentCategory>{std::move(category)};
}

// The list page alone in an offscreen window, on a list far longer than the screen.
class AssessmentsListView : public ::testing::Test {
protected:
    void SetUp() override {
        QQuickStyle::setStyle("Material");
        state::Container::setRoot(&container);
        scene = std::make_unique<test::QmlScene>(QSize(390, 844));
        ASSERT_TRUE(scene->load("import Voqa.Components\nAssessmentsPage { width: 390; height: 844 }"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return cards().visible > 0; }, 10000)) << "no card was shown";
    }
    void TearDown() override {
        scene.reset();
        state::Container::setRoot(nullptr);
    }

    struct Cards {
        int made = 0;    // every card item that exists, shown or kept for reuse
        int visible = 0; // those on screen
        QStringList visibleTitles{};
        // Titles of the cards on screen whose done badge is not as their entry: every third is done.
        QStringList wrongBadges{};
    };
    Cards cards() {
        Cards out;
        QQuickItem *list = test::findItem(scene->root, "assessmentsList");
        if (!list)
            return out;
        for (QQuickItem *item : test::QmlScene::descendants(list)) {
            if (item->objectName() != "assessmentCard")
                continue;
            ++out.made;
            if (item->isVisible() && item->parentItem() && item->parentItem()->isVisible()) {
                ++out.visible;
                const QString title = item->property("title").toString();
                out.visibleTitles.append(title);
                const bool done = title.section(' ', 1).toInt() % 3 == 0;
                if (done != (test::findItem(item, "doneBadge", true) != nullptr))
                    out.wrongBadges.append(title);
            }
        }
        return out;
    }

    state::Container container{{assessmentsProvider.overrideWith(manyEntries)}};
    std::unique_ptr<test::QmlScene> scene;
};

// Also: rows handed from one entry to another show the done badge of the entry they show.
TEST_F(AssessmentsListView, MakesCardsOnlyForWhatIsOnScreenOrNearIt) {
    // A card is at least 100 high: a 844 high screen shows under ten of them.
    const Cards top = cards();
    EXPECT_LE(top.made, 30) << "of " << kEntries;
    EXPECT_TRUE(top.wrongBadges.isEmpty()) << top.wrongBadges.join(", ").toStdString();

    QQuickItem *list = test::findItem(scene->root, "assessmentsList");
    ASSERT_TRUE(list);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, kEntries / 2),
                              Q_ARG(int, 1 /* Beginning */));
    scene->settle();
    const Cards middle = cards();
    EXPECT_LE(middle.made, 30);
    EXPECT_GT(middle.visible, 0);
    // Row 0 is the category's title, so row n shows entry n.
    EXPECT_TRUE(middle.visibleTitles.contains(QString("Assessment %1").arg(kEntries / 2)))
        << middle.visibleTitles.join(", ").toStdString();
    EXPECT_TRUE(middle.wrongBadges.isEmpty()) << middle.wrongBadges.join(", ").toStdString();

    // A step at a time, so rows leave and are reused.
    for (int step = 0; step < 12; ++step) {
        list->setProperty("contentY", list->property("contentY").toReal() + 170);
        scene->settle();
        const Cards now = cards();
        EXPECT_TRUE(now.wrongBadges.isEmpty())
            << "step " << step << ": " << now.wrongBadges.join(", ").toStdString();
    }
}

} // namespace
} // namespace voqa

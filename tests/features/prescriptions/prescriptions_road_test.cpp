#include "module_road.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

class PrescriptionsRoad : public test::ModuleRoad {};

// The list renders the sandbox's segments with their tiles, and a tile opens that exercise's player.
TEST_F(PrescriptionsRoad, ListShowsSegmentsAndATileOpensThePlayer) {
    open({{"startingPage", "prescriptions"}, {"userId", "road-user"}});
    ASSERT_TRUE(waitForRoutes({"prescriptions"}));
    QQuickItem *label = waitFor("segmentLabel");
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->property("text").toString().isEmpty());
    EXPECT_FALSE(find("emptyTitle"));

    QQuickItem *tile = waitFor("exerciseTile0");
    ASSERT_TRUE(tile);
    test::tap(tile);
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
}

} // namespace
} // namespace voqa

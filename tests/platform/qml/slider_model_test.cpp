#include "platform/qml/slider_model.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using voqa::SliderModel;

namespace {

struct MappingCase {
    const char *name;
    double from, to, step;
    double fraction;
    double expected;
};

class SliderValueAt : public ::testing::TestWithParam<MappingCase> {};

TEST_P(SliderValueAt, MapsTrackPositionToSteppedValue) {
    const auto &c = GetParam();
    SliderModel m;
    m.setFrom(c.from);
    m.setTo(c.to);
    m.setStep(c.step);
    EXPECT_DOUBLE_EQ(m.valueAt(c.fraction), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValueAt,
                         ::testing::Values(MappingCase{"start", 1, 5, 1, 0.0, 1},
                                           MappingCase{"end", 1, 5, 1, 1.0, 5},
                                           MappingCase{"rounds to nearest step", 1, 5, 1, 0.6, 3}, // 3.4 -> 3
                                           MappingCase{"rounds up past half", 1, 5, 1, 0.65, 4},   // 3.6 -> 4
                                           MappingCase{"continuous without step", 0, 10, 0, 0.25, 2.5},
                                           MappingCase{"below the track clamps", 0, 12, 1, -0.5, 0},
                                           MappingCase{"past the track clamps", 0, 12, 1, 1.7, 12},
                                           MappingCase{"last step never overshoots", 0, 10, 4, 1.0, 8},
                                           MappingCase{"empty range stays at from", 0, 0, 1, 0.7, 0},
                                           MappingCase{"reversed range stays at from", 1, 1, 1, 1.0, 1},
                                           MappingCase{"from above to stays at from", 5, 2, 1, 0.5, 5}),
                         [](const auto &info) {
                             std::string n = info.param.name;
                             for (char &ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(SliderModel, FractionOfValueNeverDividesByAnEmptySpan) {
    SliderModel m;
    m.setFrom(3);
    m.setTo(3);
    m.setLowerValue(3);
    EXPECT_FALSE(m.usable());
    EXPECT_EQ(m.fractionOf(3), 0.0);
    EXPECT_EQ(m.lowerFraction(), 0.0);
    EXPECT_FALSE(std::isnan(m.lowerFraction()));
    EXPECT_EQ(m.shownLower(), 3.0);

    m.setFrom(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(m.usable());
    EXPECT_FALSE(std::isnan(m.lowerFraction()));
}

TEST(SliderModel, UnusableRangeIgnoresDrags) {
    SliderModel m;
    m.setFrom(0);
    m.setTo(0);
    QSignalSpy spy(&m, &SliderModel::valuesChanged);
    EXPECT_FALSE(m.moveHandle(0, 0.8));
    EXPECT_EQ(m.lowerValue(), 0.0);
    EXPECT_EQ(spy.count(), 0);
}

TEST(SliderModel, ShownValuesAreClampedIntoTheRange) {
    SliderModel m;
    m.setFrom(1);
    m.setTo(4);
    m.setLowerValue(9);
    EXPECT_EQ(m.shownLower(), 4.0);
    EXPECT_EQ(m.lowerFraction(), 1.0);
    m.setLowerValue(-2);
    EXPECT_EQ(m.shownLower(), 1.0);
    EXPECT_EQ(m.shownUpper(), 4.0) << "single mode reports the end as upper value";
}

TEST(SliderModel, MoveHandleReportsOnlyRealChanges) {
    SliderModel m;
    m.setFrom(0);
    m.setTo(12);
    m.setStep(1);
    EXPECT_TRUE(m.moveHandle(0, 7.0 / 12));
    EXPECT_EQ(m.lowerValue(), 7.0);
    EXPECT_FALSE(m.moveHandle(0, 7.2 / 12)) << "still step 7";
    EXPECT_TRUE(m.moveHandle(0, 1.0));
    EXPECT_EQ(m.lowerValue(), 12.0);
}

TEST(SliderModel, RangeHandlesCannotCross) {
    SliderModel m;
    m.setRangeMode(true);
    m.setFrom(0);
    m.setTo(10);
    m.setStep(1);
    m.setLowerValue(2);
    m.setUpperValue(6);
    EXPECT_TRUE(m.moveHandle(0, 0.9));
    EXPECT_EQ(m.lowerValue(), 6.0) << "lower stops at upper";
    m.setLowerValue(4);
    EXPECT_TRUE(m.moveHandle(1, 0.1));
    EXPECT_EQ(m.upperValue(), 4.0) << "upper stops at lower";
    EXPECT_FALSE(m.moveHandle(1, 0.0));
}

TEST(SliderModel, PressPicksTheNearerHandle) {
    SliderModel m;
    m.setRangeMode(true);
    m.setFrom(0);
    m.setTo(10);
    m.setLowerValue(2);
    m.setUpperValue(8);
    EXPECT_EQ(m.handleNear(0.1), 0);
    EXPECT_EQ(m.handleNear(0.4), 0);
    EXPECT_EQ(m.handleNear(0.6), 1);
    EXPECT_EQ(m.handleNear(0.95), 1);
    m.setRangeMode(false);
    EXPECT_EQ(m.handleNear(0.95), 0);
    // Stacked handles at the end: only the lower one can move.
    m.setRangeMode(true);
    m.setLowerValue(10);
    m.setUpperValue(10);
    EXPECT_EQ(m.handleNear(1.0), 0);
}

} // namespace

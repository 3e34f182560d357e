/*
 * Unit tests for the C++ models behind the answer widgets. AnswerChoice holds an option picked
 * from a list, DiscreteSliderValuesModel steps through the options, and VideoSliderValuesModel
 * seeks a video by whole seconds. Each model reports an answer through its answered signal; a
 * QSignalSpy records the signal and reports turns the records into a list of values. The tests
 * check that only user actions report, that out-of-range, empty and non-finite inputs stay in
 * range, and that a video which cannot open never becomes answerable.
 */
#include "question_fixture.h"
#include "video_player_fixture.h"
#include "voqa_components/common_widgets/assessment/answer_widgets.h"

#include <QSignalSpy>
#include <cmath>
#include <limits>

using namespace voqa;
using voqa::test::questionAssessment;
using voqa::test::QuestionShape;

namespace {

// The value is the first argument of each recorded emission, and the spy keeps them in emission
// order.
QStringList reports(const QSignalSpy &spy) {
    QStringList out;
    for (const auto &args : spy)
        out.append(args.at(0).toString());
    return out;
}

TEST(AnswerChoice, ReportsOnlyWhatTheUserTaps) {
    AssessmentQuestion question(questionAssessment({.options = 3}));
    AnswerChoice choice;
    QSignalSpy answered(&choice, &AnswerChoice::answered);
    choice.setQuestion(&question);
    // Before any choice the id is -1 and the value empty; setting the question reports nothing.
    EXPECT_EQ(choice.selectedId(), -1);
    EXPECT_EQ(choice.selectedValue(), "");

    choice.choose(1);
    choice.choose(1);                  // the chosen option again reports again
    choice.expansionChanged(2, false); // a closing panel changes nothing
    choice.choose(7);                  // no such option
    EXPECT_EQ(reports(answered), (QStringList{"v2", "v2"}));
    // Option indices count from 0, while ids start at 101 and values at v1, so index 1 is id 102
    // and v2.
    EXPECT_EQ(choice.selectedId(), 102);
    EXPECT_EQ(choice.selectedValue(), "v2");

    // Opening a panel chooses its option: panel 0 reports v1 and takes id 101.
    choice.expansionChanged(0, true);
    EXPECT_EQ(reports(answered).last(), "v1");
    EXPECT_EQ(choice.selectedId(), 101);
}

TEST(AnswerChoice, InitialValueShowsAChoiceWithoutReportingIt) {
    AssessmentQuestion question(questionAssessment({.options = 3}));
    AnswerChoice choice;
    QSignalSpy answered(&choice, &AnswerChoice::answered);
    choice.setQuestion(&question);
    // v3 is selected without a signal, so a recorded answer is shown without being reported as
    // new.
    choice.setInitialValue("v3");
    EXPECT_EQ(choice.selectedValue(), "v3");
    EXPECT_EQ(answered.count(), 0);
    // Once the user chose, a recorded answer arriving later does not override the choice.
    choice.choose(0);
    choice.setInitialValue("v2");
    EXPECT_EQ(choice.selectedValue(), "v1");
}

TEST(DiscreteSliderValues, StartsOnTheFirstImageAndReportsTheOptionAtTheStep) {
    AssessmentQuestion question(questionAssessment({.type = "Discrete slider", .options = 4}));
    DiscreteSliderValuesModel slider;
    QSignalSpy answered(&slider, &DiscreteSliderValuesModel::answered);
    slider.setQuestion(&question);
    // The slider runs from 1 to the number of options and starts on the first option's image
    // without reporting.
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(slider.minimum(), 1);
    EXPECT_EQ(slider.maximum(), 4);
    EXPECT_EQ(slider.image(), "https://cdn.test/1.png");
    EXPECT_EQ(answered.count(), 0);

    struct Case {
        double lower;
        const char *reported;
        const char *image;
    } cases[] = {
        {3, "v3", "https://cdn.test/3.png"},  {3.7, "v3", "https://cdn.test/3.png"},
        {4, "v4", "https://cdn.test/4.png"},  {9, "v4", "https://cdn.test/4.png"},
        {-2, "v1", "https://cdn.test/1.png"}, {1.2, "v1", "https://cdn.test/1.png"},
    };
    for (const Case &c : cases) {
        answered.clear();
        slider.drag(c.lower);
        EXPECT_EQ(reports(answered), QStringList{c.reported}) << c.lower;
        EXPECT_EQ(slider.image(), c.image) << c.lower;
        EXPECT_GE(slider.value(), 1) << c.lower;
        EXPECT_LE(slider.value(), 4) << c.lower;
    }
}

TEST(DiscreteSliderValues, EmptyOrBrokenRangesReportNothingOutOfRange) {
    struct Case {
        int options;
        double lower;
        QStringList reported;
    } cases[] = {
        {1, 1, {"v1"}},
        {1, 2, {"v1"}}, // a single option: the range 1..1 holds one answer only
        {0, 1, {}},     // no option: nothing to report
        {3, std::numeric_limits<double>::quiet_NaN(), {}},
        {3, std::numeric_limits<double>::infinity(), {}},
    };
    for (const Case &c : cases) {
        AssessmentQuestion question(questionAssessment({.type = "Discrete slider", .options = c.options}));
        DiscreteSliderValuesModel slider;
        QSignalSpy answered(&slider, &DiscreteSliderValuesModel::answered);
        slider.setQuestion(&question);
        slider.drag(c.lower);
        EXPECT_EQ(reports(answered), c.reported) << c.options << " options, " << c.lower;
        EXPECT_TRUE(std::isfinite(slider.value()));
        // With no option there is no image, so it is empty; otherwise the slider stays on the
        // first image.
        EXPECT_EQ(slider.image(), c.options ? "https://cdn.test/1.png" : "") << c.options;
    }
}

class VideoSliderTest : public voqa::test::VideoPlayerTest {
protected:
    // Opens the slider on `name` and waits until the video is ready.
    std::unique_ptr<VideoSliderValuesModel> open(const QString &name) {
        auto slider = std::make_unique<VideoSliderValuesModel>();
        slider->setUrl(server.url(name));
        slider->start();
        // This is EXPECT rather than ASSERT, so the slider is returned even if it never opens, and
        // the test's own checks then fail.
        EXPECT_TRUE(QTest::qWaitFor([&] { return slider->ready(); }, voqa::test::kVideoWaitMs))
            << name.toStdString() << " never opened";
        return slider;
    }
};

TEST_F(VideoSliderTest, ReportsWholeSecondsAndShowsThatFrame) {
    // The maximum is the clip's length in whole seconds.
    auto slider = open("clip.mp4"); // 2.0 s
    QSignalSpy answered(slider.get(), &VideoSliderValuesModel::answered);
    EXPECT_EQ(slider->maximum(), 2);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(answered.count(), 0);
    // Opening the video does not start playback.
    EXPECT_FALSE(slider->controller()->isPlaying());

    struct Case {
        double lower;
        const char *reported;
        qint64 positionMs;
    } cases[] = {{1.7, "1", 1000}, {2, "2", 2000}, {-4, "0", 0}, {30, "2", 2000}};
    for (const Case &c : cases) {
        answered.clear();
        slider->drag(c.lower);
        EXPECT_EQ(reports(answered), QStringList{c.reported}) << c.lower;
        // The position is polled for up to 5 s until it lies within 100 ms of the target.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return std::abs(slider->controller()->position() - c.positionMs) < 100; }, 5000))
            << c.lower << ": at " << slider->controller()->position();
    }
    answered.clear();
    slider->drag(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(answered.count(), 0);
}

TEST_F(VideoSliderTest, AVideoThatCannotOpenLeavesNothingToAnswer) {
    VideoSliderValuesModel slider;
    QSignalSpy answered(&slider, &VideoSliderValuesModel::answered);
    QSignalSpy ready(&slider, &VideoSliderValuesModel::readyChanged);
    slider.setUrl(server.url("missing.mp4"));
    slider.start();
    // The opening fails within the wait; nothing ever becomes ready.
    EXPECT_FALSE(QTest::qWaitFor([&] { return ready.count() > 0; }, 3000));
    // A drag on a slider that never became ready reports nothing, and the maximum stays 0.
    slider.drag(1);
    EXPECT_FALSE(slider.ready());
    EXPECT_EQ(slider.maximum(), 0);
    EXPECT_EQ(answered.count(), 0);
}

} // namespace

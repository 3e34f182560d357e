/*
 * Drives AssessmentInputContent, the QML question body, inside a scene whose root Item records
 * each answered value and counts confirms. The fixture's show builds an AssessmentQuestion from a
 * QuestionShape, loads kBody and hands the question in. Tests then tap options, sliders and the
 * button, and read back the root's reported and confirms properties. Cases cover each answer kind,
 * the drop-down's panels, the multiple-choice grid's layout, how few rows a long list creates,
 * resets on a new widget key, and the button giving way to a spinner.
 */
#include "question_fixture.h"
#include "video_player_fixture.h"
#include "voqa_components/shared/assessments/assessment_question.h"

#include <QRegularExpression>

using namespace voqa;
using voqa::test::questionAssessment;
using voqa::test::QuestionShape;

namespace {

// The question body as a screen shows it, with what it reported.
constexpr const char *kBody = R"(
Item {
    id: page
    width: 390
    height: 844
    property AssessmentQuestion question: null
    property var reported: []
    property int confirms: 0
    property string key: "assesment-left"
    property string initialValue: ""
    property bool enabledButton: false
    property bool busy: false
    Loader {
        anchors.fill: parent
        active: page.question !== null
        sourceComponent: AssessmentInputContent {
            question: page.question
            widgetKey: page.key
            initialValue: page.initialValue
            buttonText: "Confirm"
            buttonEnabled: page.enabledButton
            inProgress: page.busy
            title: Text { text: "Title" }
            onAnswered: value => page.reported = page.reported.concat([value])
            onConfirmed: page.confirms += 1
        }
    }
}
)";

// The base fixture's server supplies the clip URLs used by the video cases.
class AnswerWidgetsQml : public voqa::test::VideoPlayerTest {
protected:
    QQuickItem *show(const QuestionShape &shape) {
        // The previous scene goes before the question it shows.
        scene.reset();
        voqa::test::settle();
        // The question is owned here and only its pointer goes into QML, so it must outlive the
        // scene that shows it.
        question = std::make_unique<AssessmentQuestion>(questionAssessment(shape));
        QQuickItem *root = load(kBody);
        // A null result means the QML did not load; tests wrap show in ASSERT_TRUE.
        if (!root)
            return nullptr;
        // Setting question after loading activates the Loader, which creates its content only once
        // question is not null.
        root->setProperty("question", QVariant::fromValue(question.get()));
        scene->settle();
        return root;
    }
    // reported is a JS array in QML; the conversion keeps the values in the order they were
    // reported.
    QStringList reported() const { return scene->root->property("reported").toStringList(); }
    // A tap on the slider's track at `fraction` of its width, where its handle jumps.
    void tapSlider(const char *name, double fraction) {
        QQuickItem *slider = find(name);
        ASSERT_TRUE(slider);
        voqa::test::tap(slider, QPointF(slider->width() * fraction, slider->height() / 2));
        scene->settle();
    }
    QColor choiceColour(int row) {
        // Rows are named choice0, choice1 and so on; a missing row or box gives an invalid colour,
        // which no expected colour equals.
        QQuickItem *cell = find(QStringLiteral("choice%1").arg(row));
        QQuickItem *box = cell ? voqa::test::findItem(cell, "choiceBox") : nullptr;
        return box ? box->property("color").value<QColor>() : QColor();
    }

    QRectF box(QQuickItem *item) const {
        // Scene coordinates let the positions of items with different parents be compared; a
        // missing item yields an empty rectangle.
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    // How many rows named `prefix` and their number the widget made.
    int rowsMade(const QString &prefix) const {
        // Anchoring both ends counts names such as choice0 or choice123 but not choiceGrid,
        // choiceBox or choiceVideoBox.
        const QRegularExpression pattern("^" + prefix + "[0-9]+$");
        int n = 0;
        for (QQuickItem *item : voqa::test::QmlScene::descendants(scene->root))
            n += pattern.match(item->objectName()).hasMatch();
        return n;
    }

    std::unique_ptr<AssessmentQuestion> question;
};

TEST_F(AnswerWidgetsQml, EachKindReportsWhatTheUserPicksAndNothingBefore) {
    // What the user taps: an option's header or button, or the slider's track near its end.
    enum class Tap { Header, Item, Slider };
    struct Case {
        const char *type;
        bool video;
        Tap tap;
        const char *target;
        const char *reported;
    } cases[] = {
        {"Drop-down", false, Tap::Header, "panel1", "v2"},
        {"Multiple Choice", false, Tap::Item, "choice2", "v3"},
        {"Discrete slider", false, Tap::Slider, "discreteSlider", "v3"},
        {"Video-Slider", true, Tap::Slider, "videoSlider", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Three options give values v1 to v3: panel1's header reports v2 because panels count from
        // 0, choice2 reports v3, and the discrete slider tapped near its right end reports the
        // last option, v3.
        QuestionShape shape{.type = c.type, .options = 3};
        if (c.video)
            shape.video = server.url("clip.mp4").toStdString();
        ASSERT_TRUE(show(shape));
        // The video slider shows only once the clip has loaded, so the tap waits for it.
        if (c.video) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return find("videoSlider") && find("videoSlider")->isVisible(); },
                                voqa::test::kVideoWaitMs));
        }
        // Loading the question, and the video, reports nothing by itself.
        EXPECT_TRUE(reported().isEmpty());
        if (c.tap == Tap::Header)
            voqa::test::tap(voqa::test::findItem(find(c.target), "headerRow"), QPointF(20, 20));
        else if (c.tap == Tap::Item)
            voqa::test::tap(find(c.target));
        else
            tapSlider(c.target, 0.99);
        // Each tap reports exactly one value.
        EXPECT_EQ(reported(), QStringList{c.reported});
    }
}

TEST_F(AnswerWidgetsQml, DropDownOpensTheChosenPanelAndKeepsItOpen) {
    ASSERT_TRUE(show({.type = "Drop-down", .options = 3}));
    auto header = [&](int panel) {
        return voqa::test::findItem(find(QStringLiteral("panel%1").arg(panel)), "headerRow");
    };
    auto bodyHeight = [&](int panel) {
        return voqa::test::findItem(find(QStringLiteral("panel%1").arg(panel)), "bodyArea")->height();
    };
    voqa::test::tap(header(0), QPointF(20, 20));
    // qWaitFor polls until panel 0's body reaches 160 high, or 2 s pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bodyHeight(0) == 160; }, 2000));
    voqa::test::tap(header(0), QPointF(20, 20)); // the open, chosen panel ignores its header
    voqa::test::tap(header(1), QPointF(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bodyHeight(1) == 160 && bodyHeight(0) == 0; }, 2000));
    // The ignored second tap on header 0 reported nothing, so only v1 and v2 appear.
    EXPECT_EQ(reported(), (QStringList{"v1", "v2"}));
    // The image shown belongs to the chosen option and is numbered from 1, like the values.
    EXPECT_EQ(find("optionImage")->property("url").toString(), "https://cdn.test/2.png");
}

TEST_F(AnswerWidgetsQml, MultipleChoiceColumnsFollowTheVideoAndShowTheInitialValue) {
    struct Case {
        bool video;
        int columns;
    } cases[] = {{false, 1}, {true, 2}};
    for (const Case &c : cases) {
        QuestionShape shape{.type = "Multiple Choice", .options = 3};
        if (c.video)
            shape.video = server.url("clip.mp4").toStdString();
        ASSERT_TRUE(show(shape));
        QQuickItem *grid = find("choiceGrid");
        ASSERT_TRUE(grid);
        // The grid has two columns only when a video sits beside it.
        EXPECT_EQ(grid->property("columns").toInt(), c.columns) << c.video;
        EXPECT_EQ(find("choiceVideoBox")->isVisible(), c.video);
        // Inside the list's padding of 24, the grid's of 8; buttons 8 apart across, 16 down.
        const double width = (390 - 2 * 32 - (c.columns - 1) * 8) / double(c.columns);
        const QRectF first = box(find("choice0"));
        EXPECT_NEAR(first.left(), 32, 0.5);
        EXPECT_NEAR(first.width(), width, 0.5);
        EXPECT_EQ(first.height(), 80);
        const QRectF second = box(find("choice1"));
        if (c.columns == 2)
            EXPECT_NEAR(second.left(), 32 + width + 8, 0.5);
        else
            EXPECT_NEAR(second.top(), first.bottom() + 16, 0.5);
    }
    // This acts on the last scene shown, the one with a video; v2 is option 1, so choice1 takes
    // the chosen colour while nothing is reported.
    scene->root->setProperty("initialValue", "v2");
    scene->settle();
    EXPECT_EQ(choiceColour(1), QColor("#D6F6F3"));
    EXPECT_NE(choiceColour(0), QColor("#D6F6F3"));
    EXPECT_TRUE(reported().isEmpty());
}

// A megabyte of options: each list widget makes items only for the options on screen or near it, and
// the last option is there to take when the list is moved to its end.
TEST_F(AnswerWidgetsQml, TenThousandOptionsMakeOnlyTheRowsOnScreen) {
    constexpr int kOptions = 10000;
    struct Case {
        const char *type;
        const char *list; // the scrolling list
        QString row;      // option n's row is named this and n, from 0
        QString part;     // what a tap on a row hits
    } cases[] = {
        {"Multiple Choice", "choiceGrid", "choice", ""},
        {"Drop-down", "questionScroll", "panel", "headerRow"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(show({.type = c.type, .options = kOptions}));
        ASSERT_TRUE(find(c.row + "0"));
        // Fewer than 40 of the 10000 rows exist, so rows are made only near the view.
        EXPECT_LT(rowsMade(c.row), 40);

        QQuickItem *list = find(c.list);
        ASSERT_TRUE(list);
        // positionViewAtEnd is invoked by name because both list types offer it.
        ASSERT_TRUE(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        scene->settle();
        // The last row exists only after the move, and the count stays under 40, so the rows near
        // the top were not all kept.
        QQuickItem *last = find(c.row + QString::number(kOptions - 1));
        ASSERT_TRUE(last);
        EXPECT_LT(rowsMade(c.row), 40);
        // Multiple-choice rows take the tap themselves; drop-down panels take it on their header
        // row.
        voqa::test::tap(c.part.isEmpty() ? last : voqa::test::findItem(last, c.part), QPointF(20, 20));
        // Values count from 1, so the last option reports v10000.
        EXPECT_EQ(reported(), QStringList{QStringLiteral("v%1").arg(kOptions)});
    }
}

TEST_F(AnswerWidgetsQml, ANewKeyStartsTheWidgetAfresh) {
    ASSERT_TRUE(show({.type = "Multiple Choice", .options = 3}));
    voqa::test::tap(find("choice1"));
    EXPECT_EQ(choiceColour(1), QColor("#D6F6F3"));
    // Changing only the key clears the choice's highlight.
    scene->root->setProperty("key", "assesment-right");
    scene->settle();
    EXPECT_NE(choiceColour(1), QColor("#D6F6F3"));

    ASSERT_TRUE(show({.type = "Discrete slider", .options = 3}));
    tapSlider("discreteSlider", 0.99);
    EXPECT_EQ(find("stepImage")->property("url").toString(), "https://cdn.test/3.png");
    scene->root->setProperty("key", "assesment-right");
    scene->settle();
    // A new key returns the slider to the first image, and the reset reports nothing: reported
    // still holds only v3.
    EXPECT_EQ(find("stepImage")->property("url").toString(), "https://cdn.test/1.png");
    EXPECT_EQ(reported(), QStringList{"v3"});
}

TEST_F(AnswerWidgetsQml, SingleOptionSliderIsShownDisabled) {
    ASSERT_TRUE(show({.type = "Discrete slider", .options = 1}));
    QQuickItem *slider = find("discreteSlider");
    ASSERT_TRUE(slider);
    // With one option the slider's usable flag is false, and a tap on it reports nothing.
    EXPECT_FALSE(slider->property("usable").toBool());
    tapSlider("discreteSlider", 0.9);
    EXPECT_TRUE(reported().isEmpty());
}

TEST_F(AnswerWidgetsQml, ButtonGivesWayToTheSpinnerWhileSubmitting) {
    ASSERT_TRUE(show({.type = "Multiple Choice", .options = 2}));
    QQuickItem *button = find("confirmButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("text").toString(), "Confirm");
    voqa::test::tap(button);
    // The button starts disabled because enabledButton is false, so this tap is lost.
    EXPECT_EQ(scene->root->property("confirms").toInt(), 0); // disabled
    scene->root->setProperty("enabledButton", true);
    scene->settle();
    voqa::test::tap(button);
    EXPECT_EQ(scene->root->property("confirms").toInt(), 1);

    scene->root->setProperty("busy", true);
    scene->settle();
    // While busy, the button hides and the submissionProgress spinner shows; clearing busy
    // reverses both.
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(find("submissionProgress")->isVisible());
    scene->root->setProperty("busy", false);
    scene->settle();
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(find("submissionProgress")->isVisible());
}

} // namespace

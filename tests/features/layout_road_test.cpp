#include "layout_check.h"
#include "module_road.h"
#include "recording_media.h"

#include "platform/cache/file_cache.h"
#include "platform/clock/countdown_clock.h"
#include "voqa_components/app/start_routes.h"
#include "voqa_components/common_widgets/exercise_player/exercise_media.h"
#include "voqa_components/features/assessments/assessments_page.h"
#include "voqa_components/services/module_clock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace voqa {
namespace {

using Json = nlohmann::ordered_json;

// The backend's data as the sandbox serves it, or with every text it sends a user to read made 2 000
// characters long: first a run without a break point, then words.
enum class Texts { Normal, Long };

constexpr std::size_t kLongText = 2000;

std::string lengthened(const std::string &text) {
    if (text.empty())
        return text;
    std::string out = text + std::string(300, 'W');
    static const std::string words = " lorem ipsum dolor sit amet consectetur adipiscing elit";
    while (out.size() < kLongText)
        out += words;
    out.resize(kLongText);
    return out;
}

// Keys whose texts a page shows; the others (ids, kinds, addresses, tags, answer values, dates) stay as
// they are. The same text becomes the same long text everywhere, so the backend's matching still holds.
bool shownKey(const std::string &key) {
    static const std::set<std::string> keys{"name",
                                            "label",
                                            "description",
                                            "assessment_question",
                                            "answering_directions",
                                            "cues",
                                            "block_name",
                                            "block_description",
                                            "area_of_body",
                                            "modality",
                                            "areas_of_body",
                                            "modalities",
                                            "Area_of_body",
                                            "Modality"};
    return keys.count(key) != 0;
}

void lengthenShown(Json &value, const std::string &key = {}) {
    if (value.is_object()) {
        for (auto &[name, member] : value.items())
            lengthenShown(member, name);
    } else if (value.is_array()) {
        for (Json &element : value)
            lengthenShown(element, key);
    } else if (value.is_string() && shownKey(key)) {
        value = lengthened(value.get<std::string>());
    }
}

// The sandbox's fixtures, with a user who has five flags, and for `Texts::Long` the long texts.
QString fixturesFor(Texts texts) {
    static std::map<Texts, std::unique_ptr<QTemporaryDir>> made;
    std::unique_ptr<QTemporaryDir> &dir = made[texts];
    if (dir)
        return dir->path();
    dir = std::make_unique<QTemporaryDir>();
    const QDir builtIn(sandbox::SandboxBackend::builtInFixturesDir());
    for (const QString &file : builtIn.entryList(QDir::Files)) {
        QFile in(builtIn.filePath(file));
        if (!in.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot read " << file.toStdString();
        Json data = Json::parse(in.readAll().toStdString());
        if (file == "health.json")
            data["users"]["five-flags"] = {
                {"movement_health_score", 52},
                {"statuses", {{"1", "GREEN"}, {"2", "RED"}, {"3", "YELLOW"}, {"4", "GREEN"}, {"5", "RED"}}}};
        if (texts == Texts::Long)
            lengthenShown(data);
        QFile out(QDir(dir->path()).filePath(file));
        if (!out.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write " << file.toStdString();
        out.write(QByteArray::fromStdString(data.dump()));
    }
    return dir->path();
}

struct LayoutCase {
    Texts texts;
    QSize size;
};

std::string caseName(const ::testing::TestParamInfo<LayoutCase> &info) {
    return std::string(info.param.texts == Texts::Long ? "long" : "normal") + "_" +
           std::to_string(info.param.size.width()) + "x" + std::to_string(info.param.size.height());
}

// Faults the check passes over, each with its reason.
const std::vector<test::LayoutAllowance> kAllowed{
    {test::kOutsideBox, "checkboxTarget",
     "a check box's touch target is 48 points (Material's least), scaled with the box, around its 25-point "
     "circle"},
    {test::kOverlap, "checkboxTarget",
     "the same touch target reaches over its own row's text and, between one-line rows, the next row's "
     "target; the circles never meet"},
};

// The module at one window size on one set of data, walked page by page: every page and dialog a user
// reaches is checked when it first stands, and again after what changes its layout.
class LayoutRoad : public test::ModuleRoad, public ::testing::WithParamInterface<LayoutCase> {
protected:
    LayoutRoad() : ModuleRoad(fixturesFor(GetParam().texts)) {}

    void SetUp() override {
        // Several sizes run at once: each keeps its media files to itself.
        cache::FileCache::Options options;
        options.directory = cacheDir.path();
        fileCache = std::make_unique<cache::FileCache>(options);
        cache::FileCache::setDefaultInstance(fileCache.get());
        ModuleRoad::SetUp();
        run->container().notifier(moduleClockProvider)->use(clock);
        run->container().notifier(exerciseMediaProvider)->use(test::recordingMedia(media));
        run->window()->resize(GetParam().size);
    }
    void TearDown() override {
        clock->advance(3600 * 1000);
        test::settle();
        ModuleRoad::TearDown();
        cache::FileCache::setDefaultInstance(nullptr);
    }

    bool longTexts() const { return GetParam().texts == Texts::Long; }

    // Opens the module on `page` as the host's configuration does; on the page it already stands on (the
    // module then keeps its stack), the stack is made afresh as the configuration would make it.
    void startOn(const std::string &page, Json config = Json::object()) {
        config["startingPage"] = page;
        if (!config.contains("userId"))
            config["userId"] = "layout-user";
        open(config);
        const std::optional<std::int64_t> assessmentId =
            config.contains("assessmentId") ? std::optional(config["assessmentId"].get<std::int64_t>())
                                            : std::nullopt;
        const std::optional<std::int64_t> reliefId =
            config.contains("reliefId") ? std::optional(config["reliefId"].get<std::int64_t>())
                                        : std::nullopt;
        if (page == startedPage)
            navigator().reset(startRoute(page, assessmentId, reliefId));
        startedPage = page;
        const QString name = startRoute(page, assessmentId, reliefId).name;
        ASSERT_TRUE(waitForRoutes({name})) << page << " opened " << routes().join(",").toStdString();
    }

    // Walks the top page or dialog once what is on screen stands still.
    void check(const QString &what, bool firstFrame = true) {
        QQuickItem *stack = test::findItem(run->window()->contentItem(), "navigatorView");
        ASSERT_TRUE(stack);
        // No page moving, no dialog still fading in or out, and nothing on top still animating.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (stack->property("busy").toBool())
                    return false;
                const QList<QQuickItem *> layers = stack->childItems();
                return std::all_of(layers.begin(), layers.end(), [](QQuickItem *layer) {
                    return !layer->isVisible() || (layer->isEnabled() && layer->opacity() == 1);
                });
            },
            5000));
        ASSERT_TRUE(stands(test::topLayer(stack))) << what.toStdString() << " never stood still";
        // Two frames: what the first one makes (rows coming into view) is laid out by the second; the
        // walk follows a frame at once, before events make items that no frame has laid out yet.
        for (int frame = 0; frame < 2; ++frame) {
            test::settle();
            run->window()->grabWindow();
        }
        const std::vector<test::LayoutFault> faults =
            test::layoutFaults(test::topLayer(stack), firstFrame, kAllowed);
        saveShot(what);
        EXPECT_TRUE(faults.empty()) << what.toStdString() << " [" << routes().join(" > ").toStdString()
                                    << "] at " << GetParam().size.width() << "x" << GetParam().size.height()
                                    << (longTexts() ? " with long texts" : "") << ":\n"
                                    << test::describe(faults).toStdString();
    }

    // Whether what the check looks at on `layer` keeps its place over a few turns of the event loop in a
    // row (what moves, folds or fades has ended), once it does.
    static bool stands(QQuickItem *layer) {
        QList<qreal> last = test::layoutState(layer);
        int same = 0;
        return QTest::qWaitFor(
            [&] {
                const QList<qreal> now = test::layoutState(layer);
                same = now == last ? same + 1 : 0;
                last = now;
                return same >= 5;
            },
            15000);
    }
    // With VOQA_LAYOUT_SHOTS set to a folder, each page checked is saved there too, for looking at it
    // (under a real window system: xvfb-run -a env QT_QPA_PLATFORM=xcb).
    void saveShot(const QString &what) {
        const QString folder = qEnvironmentVariable("VOQA_LAYOUT_SHOTS");
        if (folder.isEmpty())
            return;
        QString name = QString::fromStdString(caseName({GetParam(), 0})) + "-" + what;
        name.replace(QRegularExpression("[^A-Za-z0-9_-]+"), "_");
        run->window()->grabWindow().save(QDir(folder).filePath(name + ".png"));
    }
    // A visible item of the page or dialog on top (a page going away may still be drawn beneath).
    QQuickItem *onTop(const QString &name) {
        QQuickItem *stack = test::findItem(run->window()->contentItem(), "navigatorView");
        QQuickItem *layer = stack ? test::topLayer(stack) : nullptr;
        return layer ? test::findItem(layer, name, true) : nullptr;
    }
    // The first of `names` that is shown, once one is.
    QQuickItem *shown(const QStringList &names, int ms = 10000) {
        QQuickItem *item = nullptr;
        const bool appeared = QTest::qWaitFor(
            [&] {
                for (const QString &name : names)
                    if ((item = onTop(name)))
                        return true;
                return false;
            },
            ms);
        QStringList named;
        if (!appeared) {
            for (QQuickItem *at : test::QmlScene::descendants(run->window()->contentItem()))
                if (at->isVisible() && !at->objectName().isEmpty())
                    named.append(at->objectName());
        }
        EXPECT_TRUE(item) << names.join(" or ").toStdString() << " not shown on "
                          << routes().join(",").toStdString() << ", only " << named.join(" ").toStdString();
        return item;
    }
    QQuickItem *shown(const QString &name, int ms = 10000) { return shown(QStringList{name}, ms); }
    // The first of the items named `name` on top, once one is shown. A list makes only the rows near its
    // view: its views are scrolled on, a view at a time, until one is made, as a user looks for it.
    QQuickItem *reveal(const QString &name) {
        QQuickItem *stack = test::findItem(run->window()->contentItem(), "navigatorView");
        for (int step = 0; step < 100 && stack && !onTop(name); ++step) {
            bool moved = false;
            for (QQuickItem *view : test::QmlScene::descendants(test::topLayer(stack))) {
                if (!view->isVisible() || !view->inherits("QQuickFlickable"))
                    continue;
                const auto number = [view](const char *property) {
                    return view->property(property).toReal();
                };
                const qreal end =
                    number("originY") + number("contentHeight") + number("bottomMargin") - view->height();
                const qreal now = number("contentY");
                if (now < end - 0.5) {
                    view->setProperty("contentY", std::min(end, now + view->height() / 2));
                    moved = true;
                }
            }
            if (!moved)
                break;
            test::settle();
        }
        return shown(name);
    }
    // Taps the item once it is shown and its page stands still, as a user would.
    void tapShown(const QString &name) {
        QQuickItem *item = reveal(name);
        ASSERT_TRUE(item);
        tapStill(item);
    }
    // Taps the item once its page stands still (a tile that folds or opens moves what lies below it),
    // scrolled into the window.
    void tapStill(QQuickItem *item, std::optional<QPointF> at = std::nullopt) {
        QQuickItem *stack = test::findItem(run->window()->contentItem(), "navigatorView");
        ASSERT_TRUE(stack);
        ASSERT_TRUE(stands(test::topLayer(stack)))
            << test::itemPath(item).toStdString() << " never stood still";
        scrollIntoView(item);
        test::tap(item, at);
    }
    // Moves the scrolling views that hold `item` until it is in the window, as a user would.
    void scrollIntoView(QQuickItem *item) {
        for (QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
            if (!at->inherits("QQuickFlickable"))
                continue;
            const QRectF rect = item->mapRectToItem(at, QRectF(0, 0, item->width(), item->height()));
            if (rect.top() >= 0 && rect.bottom() <= at->height())
                continue;
            // To the middle of the view, clear of a header over its top and a button over its bottom.
            const auto number = [at](const char *name) { return at->property(name).toReal(); };
            const qreal begin = number("originY") - number("topMargin");
            const qreal end = std::max(begin, number("originY") + number("contentHeight") +
                                                  number("bottomMargin") - at->height());
            const qreal wanted = number("contentY") + rect.center().y() - at->height() / 2;
            at->setProperty("contentY", std::clamp(wanted, begin, end));
            test::settle();
        }
    }
    void advance(qint64 ms) {
        clock->advance(ms);
        test::settle();
    }
    // The info sheet opens by itself over a new assessment: checked, then closed.
    void checkInfoSheet(const QStringList &below) {
        ASSERT_TRUE(waitForRoutes(below + QStringList{"assessment-info"}))
            << routes().join(",").toStdString();
        check("the assessment's info sheet");
        navigator().pop();
        ASSERT_TRUE(waitForRoutes(below));
    }
    // Takes an answer of the assessment on screen (the first, or the option of that index), whatever its
    // widget, and confirms it.
    void answerShownAssessment(int option = 0) {
        // The option's row may be made only once its list is scrolled near it.
        const QString index = QString::number(option);
        // Tapped once the page stands still: a panel that opens moves the headers below it.
        if (QQuickItem *choice = onTop("choiceGrid") ? reveal("choice" + index) : nullptr) {
            tapStill(choice);
        } else if (QQuickItem *panel = onTop("panel0") ? reveal("panel" + index) : nullptr) {
            QQuickItem *header = test::findItem(panel, "headerRow");
            ASSERT_TRUE(header);
            tapStill(header, QPointF(20, 20));
            const QPointer<QQuickItem> opened = panel;
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return opened && opened->property("expanded").toBool(); }, 3000))
                << "panel" << option << " did not open";
        } else if (QQuickItem *slider = onTop("discreteSlider")) {
            tapStill(slider, QPointF(slider->width() * 0.99, slider->height() / 2));
        } else {
            FAIL() << "no answer widget known on " << routes().join(",").toStdString();
        }
        confirm();
    }
    void confirm() {
        QQuickItem *button = shown("confirmButton");
        ASSERT_TRUE(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->property("enabled").toBool(); }, 3000));
        scrollIntoView(button);
        test::tap(button);
    }

    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    test::MediaLog media;
    QTemporaryDir cacheDir;
    std::unique_ptr<cache::FileCache> fileCache;
    std::string startedPage;
};

TEST_P(LayoutRoad, DirectoryDashboardAndHealthScore) {
    startOn("directory");
    ASSERT_TRUE(shown("assessmentsCard"));
    check("the directory");

    startOn("movement-health-dashboard");
    ASSERT_TRUE(shown("tile_health-score"));
    check("the dashboard");

    // Back on the dashboard and in again as each user.
    for (const char *user : {"demo-user", "five-flags", "new-user"}) {
        open({{"userId", user}});
        if (routes().size() > 1)
            navigator().pop();
        ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
        tapShown("tile_health-score");
        ASSERT_TRUE(waitForRoutes({"movement-health-dashboard", "health-score"}));
        ASSERT_TRUE(shown("scoreText"));
        check(QString("the health score of ") + user);
        if (QQuickItem *all = onTop("seeAllButton")) {
            test::tap(all);
            advance(0);
            check(QString("every flag of ") + user, false);
        }
    }
}

TEST_P(LayoutRoad, AssessmentsListSingleAndSeries) {
    startOn("assessments");
    ASSERT_TRUE(shown("assessmentCard"));
    check("the assessment list");

    // One of each kind of answer: drop-down, multiple choice, discrete slider, video slider.
    for (int id : {107, 106, 110, 104}) {
        SCOPED_TRACE(id);
        startOn("assessment", {{"assessmentId", id}});
        // The info sheet may open over the question before the question is looked for.
        checkInfoSheet({"assessment"});
        ASSERT_TRUE(shown("assessmentContent"));
        check("the assessment " + QString::number(id));
    }
    // Answered: the completion dialog.
    startOn("assessment", {{"assessmentId", 102}});
    checkInfoSheet({"assessment"});
    answerShownAssessment();
    ASSERT_TRUE(waitForRoutes({"assessment", "assessment-complete"}));
    ASSERT_TRUE(shown("completeVideo"));
    check("the completion dialog");
}

TEST_P(LayoutRoad, PrescriptionsPlayerAndPreview) {
    startOn("prescriptions");
    ASSERT_TRUE(shown("exerciseTile0"));
    check("the prescriptions");

    tapShown("exerciseTile0");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
    ASSERT_TRUE(shown("playerControls"));
    check("the prescription player");

    tapShown("instructionsButton");
    check("the prescription player's cues", false);
    tapShown("instructionsButton");

    tapShown("audioSettingsButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription", "voqa-dialog"}));
    ASSERT_TRUE(shown("prescriptionAudioSettings"));
    check("the prescription's audio settings");
    tapShown("confirmButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));

    tapShown("nextButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription", "prescription-preview"}));
    ASSERT_TRUE(shown("prescriptionPreview"));
    check("the next prescription's preview");
}

TEST_P(LayoutRoad, AssessmentSeries) {
    startOn("assessments");
    ASSERT_TRUE(shown("assessmentCard"));
    auto *list = find("assessmentsPage")->findChild<AssessmentsPageModel *>();
    ASSERT_TRUE(list);
    // The sandbox's list holds a series: its first row opens it.
    const auto &rows = list->rowItems();
    const auto series = std::find_if(rows.begin(), rows.end(),
                                     [](const AssessmentListRow &r) { return !r.isTitle && r.seriesId; });
    ASSERT_NE(series, rows.end()) << "no series in the list";
    list->open(int(series - rows.begin()));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));
    ASSERT_TRUE(shown("seriesQuestion"));
    check("the series' first question");

    tapShown("seriesCloseButton");
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series", "voqa-dialog"}));
    ASSERT_TRUE(shown("stayButton"));
    check("the series' leave dialog");
    tapShown("stayButton");
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));

    // Every question answered as its widget would report it.
    for (int question = 0; question < 10 && routes().size() == 2; ++question) {
        QQuickItem *asked = shown("seriesQuestion");
        ASSERT_TRUE(asked);
        const QString counter = shown("questionCounter")->property("text").toString();
        ASSERT_TRUE(QMetaObject::invokeMethod(asked, "answered", Q_ARG(QString, QString("first"))));
        test::settle();
        confirm();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *now = onTop("questionCounter");
                return routes().size() == 3 || (now && now->property("text") != counter);
            },
            5000));
        if (question == 0 && routes().size() == 2) {
            check("the series' second question");
            // The back key steps back to the first question, made afresh.
            QTest::keyClick(run->window(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    QQuickItem *now = onTop("questionCounter");
                    return now && now->property("text") == counter;
                },
                5000));
            check("the series' first question, stepped back to");
        }
    }
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series", "assessment-series-complete"}))
        << routes().join(",").toStdString();
    check("the series' completion dialog");
}

TEST_P(LayoutRoad, ReliefFlow) {
    // The lower back relief: its welcome, then whatever pages the answers lead to, up to its end.
    startOn("relief", {{"reliefId", 1}});
    ASSERT_TRUE(shown("getStartedButton"));
    check("the relief welcome");
    tapShown("getStartedButton");
    ASSERT_TRUE(waitForRoutes({"relief", "relief-flow"}));
    bool assessment = false;
    bool exercise = false;
    for (int step = 0; step < 8 && !onTop("reliefFlowSuccessPage") && !onTop("reliefInfographic"); ++step) {
        ASSERT_TRUE(shown({"assessmentContent", "playerControls"}));
        if (onTop("assessmentContent")) {
            checkInfoSheet({"relief", "relief-flow"});
            if (!assessment)
                check("the relief's assessment");
            assessment = true;
            answerShownAssessment();
        } else {
            if (!exercise)
                check("the relief's exercise");
            exercise = true;
            tapShown("nextButton");
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !onTop("reliefFlowLoading"); }, 10000));
    }
    EXPECT_TRUE(assessment && exercise);
    ASSERT_TRUE(shown("reliefFlowSuccessPage"));
    check("the relief's end");

    // The neck relief's last answer leads to an infographic.
    startOn("relief", {{"reliefId", 2}});
    tapShown("getStartedButton");
    ASSERT_TRUE(waitForRoutes({"relief", "relief-flow"}));
    ASSERT_TRUE(shown("assessmentContent"));
    checkInfoSheet({"relief", "relief-flow"});
    answerShownAssessment(2);
    ASSERT_TRUE(shown("reliefInfographic"));
    check("the relief's infographic");
}

TEST_P(LayoutRoad, SessionBuilder) {
    startOn("workout");
    ASSERT_TRUE(shown("question-0"));
    check("the session builder");
    // Each question opened in turn, its first answer taken.
    for (int question = 0; question < 4; ++question) {
        QQuickItem *tile = shown("question-" + QString::number(question));
        ASSERT_TRUE(tile);
        QQuickItem *header = test::findItem(tile, "header");
        ASSERT_TRUE(header);
        tapStill(header);
        check("the session builder's question " + QString::number(question), false);
        QQuickItem *answers = test::findItem(tile, "answerButtons");
        ASSERT_TRUE(answers && !answers->childItems().isEmpty());
        tapStill(answers->childItems().first());
    }
    tapShown("buildSessionButton");
    ASSERT_TRUE(waitForRoutes({"workout", "buildr-session-loading"}));
    ASSERT_TRUE(shown("buildingText"));
    check("the session being built");
}

TEST_P(LayoutRoad, MinisOverviewAndSession) {
    startOn("minis");
    ASSERT_TRUE(shown("workoutItemCard"));
    check("the minis grid");

    const std::string category = longTexts() ? lengthened("Mobility") : "Mobility";
    startOn("minis", {{"workout_categories",
                       {{{"name", category}, {"tags", {"mobility"}}},
                        {{"name", "Quick"}, {"tags", {"quick", "office"}}}}}});
    ASSERT_TRUE(shown("categoryRow"));
    check("the minis by category");

    tapShown("workoutItemCard");
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-loading"}));
    advance(3600 * 1000);
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview"}));
    ASSERT_TRUE(shown("getStartedButton"));
    check("the session overview");

    tapShown("infoButton");
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview", "voqa-dialog"}));
    ASSERT_TRUE(shown("infoName"));
    check("an exercise's preview");
    navigator().pop();
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview"}));

    tapShown("getStartedButton");
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview", "workout-session-screen"}));
    ASSERT_TRUE(shown("phaseScreen"));
    check("the phase screen");
    tapShown("nextButton");
    ASSERT_TRUE(shown("comingUpScreen"));
    check("the coming-up screen");
    tapShown("nextButton");
    ASSERT_TRUE(shown("controls"));
    check("the exercise player");

    tapShown("instructionsButton");
    check("the exercise player's cues", false);
    tapShown("instructionsButton");

    tapShown("audioSettingsButton");
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview", "workout-session-screen", "voqa-dialog"}));
    check("the session's audio settings");
    navigator().pop();
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview", "workout-session-screen"}));

    tapShown("leaveButton");
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview", "workout-session-screen", "voqa-dialog"}));
    check("the leave dialog");
    tapShown("stayButton");
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview", "workout-session-screen"}));

    // Every count-down run out: the completion.
    // A minute at a time, with the event loop turning between, however slowly the screens follow; the
    // completion screen is asserted below.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            if (onTop("completeScreen"))
                return true;
            advance(60 * 1000);
            return false;
        },
        60000));
    ASSERT_TRUE(shown("completeScreen"));
    check("the completion screen");
}

TEST_P(LayoutRoad, PagesWithoutData) {
    startOn("assessment");
    check("the missing keys page");

    startOn("prescriptions", {{"apiKey", "wrong-key"}});
    ASSERT_TRUE(shown("goBackButton"));
    check("the error screen");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutRoad,
    ::testing::Values(LayoutCase{Texts::Normal, {320, 568}}, LayoutCase{Texts::Normal, {360, 640}},
                      LayoutCase{Texts::Normal, {390, 844}}, LayoutCase{Texts::Normal, {844, 390}},
                      LayoutCase{Texts::Normal, {1024, 1366}}, LayoutCase{Texts::Long, {320, 568}},
                      LayoutCase{Texts::Long, {360, 640}}, LayoutCase{Texts::Long, {390, 844}},
                      LayoutCase{Texts::Long, {844, 390}}, LayoutCase{Texts::Long, {1024, 1366}}),
    caseName);

} // namespace voqa

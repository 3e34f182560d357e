#include <QFontDatabase>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include "live_objects.h"
#include "module_road.h"
#include "platform/channel/channel_exceptions.h"
#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "qml_test_support.h"
#include "test_support.h"
#include "voqa_components/app/start_routes.h"
#include "voqa_components/common_widgets/chrome/chrome_routes.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/routing/page_route.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_components/theme/color_scheme.h"
#include "voqa_components/theme/qt_style.h"
#include "voqa_components/theme/theme.h"
#include "voqa_module/voqa_module.h"

using namespace voqa;

namespace {

// The module in an offscreen window with a host on the other end of its channel.
class AppTest : public test::ModuleRoad {
protected:
    void SetUp() override {
        ModuleRoad::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator().names().isEmpty(); }, 3000));
    }

    QObject *theme() {
        return run->engine().singletonInstance<QObject *>(qmlTypeId("Voqa.Components", 1, 0, "Theme"));
    }
};

TEST_F(AppTest, OpensTheDirectoryWithTheDefaultThemeBeforeAnyConfiguration) {
    EXPECT_EQ(navigator().names(), QStringList{"directory"});
    EXPECT_EQ(run->window()->title(), "VOQA SDK Module");
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("directoryPage") != nullptr; }, 3000));
    EXPECT_EQ(theme()->property("primaryColor").value<QColor>(), QColor("#3E66B9"));
    EXPECT_EQ(theme()->property("appBarColor").value<QColor>(), QColor("#3E66B9"));
}

TEST_F(AppTest, StartPageSwitch) {
    struct Case {
        const char *config;
        const char *route;
    } cases[] = {
        {R"({"startingPage":"assessment"})", "empty-keys"}, {R"({"startingPage":"relief"})", "empty-keys"},
        {R"({"startingPage":"Assessments"})", "directory"}, {R"({"startingPage":""})", "directory"},
        {R"({"startingPage":"whatever"})", "directory"},
    };
    for (const auto &c : cases) {
        configure(c.config);
        EXPECT_EQ(navigator().names(), QStringList{c.route}) << c.config;
    }
    // The switch itself, for ids that arrive with the start page.
    EXPECT_EQ(startRoute("assessment", std::nullopt, 3).name, "empty-keys");
    EXPECT_EQ(startRoute("relief", 3, std::nullopt).name, "empty-keys");
    EXPECT_NE(startRoute("assessment", 3, std::nullopt).name, "empty-keys");
}

TEST_F(AppTest, SameStartPageKeepsTheStackAnotherReplacesIt) {
    configure(R"({"startingPage":"whatever"})");
    navigator().push(ErrorEmptyKeysPage::route());
    configure(R"({"startingPage":"whatever","assessmentId":9})");
    EXPECT_EQ(navigator().names(), (QStringList{"directory", "empty-keys"}));
    configure(R"({"startingPage":"relief"})");
    EXPECT_EQ(navigator().names(), QStringList{"empty-keys"});
}

TEST_F(AppTest, ThemeFollowsTheConfiguration) {
    configure(R"({"primaryColor":"#112233","isAppBarTransparent":true,
        "theme":{"colors":{"assessments":"#000000","hide_drop_shadow":true},"text_styles":{"headline_large":{"size":40}}}})");
    QObject *t = theme();
    EXPECT_EQ(t->property("primaryColor").value<QColor>(), QColor("#112233"));
    EXPECT_EQ(t->property("appBarColor").value<QColor>().alpha(), 0);
    EXPECT_EQ(t->property("appBarForeground").value<QColor>(), QColor("#112233"));
    EXPECT_EQ(t->property("buttonElevation").toInt(), 0);
    const auto colors = t->property("colors").value<ThemeColors>();
    EXPECT_EQ(colors.assessments, QColor("#000000"));
    EXPECT_EQ(colors.assessmentsLight, QColor::fromRgba(0x1A000000));
    EXPECT_EQ(colors.prescriptionsLight, QColor::fromRgba(0x1A38BFA7)) << "untouched colours keep defaults";
    EXPECT_FALSE(colors.sliderInputColor.isValid()) << "an optional colour the host left out";
    EXPECT_EQ(t->property("fonts").value<ThemeFonts>().headlineLarge.pixelSize(), 40);
    EXPECT_EQ(t->property("fonts").value<ThemeFonts>().headlineMedium.pixelSize(), 24);

    // A colour that is not hexadecimal falls back to the default instead of breaking the theme.
    configure(R"({"primaryColor":"not-a-colour"})");
    EXPECT_EQ(t->property("primaryColor").value<QColor>(), QColor("#3E66B9"));
}

TEST_F(AppTest, QmlReadsTheThemeThroughTypedMembers) {
    configure(R"({"theme":{"colors":{"voqa_navy":"#102030","slider_input_color":"#405060"},
        "text_styles":{"body_large":{"size":21,"weight":600}}}})");
    QQmlComponent component(&run->engine());
    component.setData(R"(
        import QtQuick
        import Voqa.Components
        QtObject {
            readonly property color navy: Theme.colors.voqaNavy
            readonly property bool sliderSet: Theme.colors.sliderInputColor.valid
            readonly property bool buttonSet: Theme.colors.buttonBackgroundColor.valid
            readonly property int bodySize: Theme.fonts.bodyLarge.pixelSize
            readonly property int bodyWeight: Theme.fonts.bodyLarge.weight
            readonly property int labelSize: Theme.fonts.labelSmall.pixelSize
            readonly property int heavier: Theme.weighted(Theme.fonts.bodyLarge, 800).weight
        })",
                      QUrl());
    std::unique_ptr<QObject> reader(component.create());
    ASSERT_TRUE(reader) << component.errorString().toStdString();
    EXPECT_EQ(reader->property("navy").value<QColor>(), QColor("#102030"));
    EXPECT_TRUE(reader->property("sliderSet").toBool());
    EXPECT_FALSE(reader->property("buttonSet").toBool());
    EXPECT_EQ(reader->property("bodySize").toInt(), 21);
    EXPECT_EQ(reader->property("bodyWeight").toInt(), 600);
    EXPECT_EQ(reader->property("labelSize").toInt(), 10) << "a slot the host left out keeps its default";
    EXPECT_EQ(reader->property("heavier").toInt(), 800);

    // A later message without a theme drops the host's values; bindings follow.
    configure(R"({"apiKey":"k"})");
    EXPECT_EQ(reader->property("navy").value<QColor>(), QColor(0x172957));
    EXPECT_FALSE(reader->property("sliderSet").toBool());
    EXPECT_EQ(reader->property("bodySize").toInt(), 14);
}

TEST_F(AppTest, ColourSchemeCarriesThePrimaryAndItsFixedCompanions) {
    configure(R"({"primaryColor":"#112233"})");
    const auto scheme = theme()->property("colorScheme").value<ColorScheme>();
    EXPECT_EQ(scheme, ColorScheme::light(QColor("#112233")));
    struct Member {
        const char *name;
        QColor colour;
        QRgb expected;
    } members[] = {
        {"primary", scheme.primary, 0xFF112233},       {"onPrimary", scheme.onPrimary, 0xFFFFFFFF},
        {"secondary", scheme.secondary, 0xFF03DAC6},   {"onSecondary", scheme.onSecondary, 0xFF000000},
        {"error", scheme.error, 0xFFB00020},           {"onError", scheme.onError, 0xFFFFFFFF},
        {"background", scheme.background, 0xFFFFFFFF}, {"onBackground", scheme.onBackground, 0xFF000000},
        {"surface", scheme.surface, 0xFFFFFFFF},       {"onSurface", scheme.onSurface, 0xFF000000},
    };
    for (const Member &m : members)
        EXPECT_EQ(m.colour.rgba(), m.expected) << m.name;

    // The window's toolkit style takes its colours from the scheme.
    QQuickWindow *window = run->window();
    EXPECT_EQ(QQmlProperty(window, "Material.primary", qmlContext(window)).read().value<QColor>(),
              QColor("#112233"));
    EXPECT_EQ(QQmlProperty(window, "Material.background", qmlContext(window)).read().value<QColor>(),
              scheme.background);
}

TEST_F(AppTest, EmptyKeysPageWritesInTheThemeDefaultTextStyle) {
    configure(R"({"startingPage":"assessment"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("emptyKeysText") != nullptr; }, 3000));
    QQuickItem *text = find("emptyKeysText");
    EXPECT_EQ(text->property("text").toString(), "apiKey & userId params are required");
    EXPECT_EQ(text->property("color").value<QColor>(), QColor("#4F4F4F"));
    const QFont font = text->property("font").value<QFont>();
    EXPECT_EQ(font.family(), "Montserrat");
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.weight(), QFont::Normal);

    // The host's style for that slot reaches the page as well.
    configure(
        R"({"startingPage":"assessment","theme":{"text_styles":{"body_medium":{"size":17,"weight":600}}}})");
    const QFont hosted = text->property("font").value<QFont>();
    EXPECT_EQ(hosted.pixelSize(), 17);
    EXPECT_EQ(hosted.weight(), QFont::DemiBold);
}

TEST_F(AppTest, BackButtonPopsAPushedPageAndLeavesFromTheFirst) {
    navigator().push(pageRoute("error", componentsQml("ErrorScreen.qml")));
    ASSERT_TRUE(waitForRoutes({"directory", "error"})) << "the push transition";
    ASSERT_TRUE(find("goBackButton"));
    test::tap(find("goBackButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator().names() == QStringList{"directory"}; }, 3000));
    EXPECT_EQ(closes, 0);

    // The same screen alone on the stack leaves the module instead of emptying the navigator.
    configure(R"({"startingPage":"other"})");
    navigator().reset(pageRoute("error", componentsQml("ErrorScreen.qml")));
    ASSERT_TRUE(waitForRoutes({"error"}));
    ASSERT_TRUE(find("goBackButton"));
    run->container().notifier(usageDataManagerProvider)->incrementWorkoutsStarted();
    test::tap(find("goBackButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1 && !reports.empty(); }, 3000));
    EXPECT_EQ(navigator().names(), QStringList{"error"});
    EXPECT_NE(reports.back().find(R"("workoutsStarted":1)"), std::string::npos);
}

TEST_F(AppTest, BackKeyPopsThenLeaves) {
    navigator().push(ErrorEmptyKeysPage::route());
    QTest::keyClick(run->window(), Qt::Key_Escape);
    voqa::test::settle();
    EXPECT_EQ(navigator().names(), QStringList{"directory"});
    EXPECT_EQ(closes, 0);
    QTest::keyClick(run->window(), Qt::Key_Back);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 3000));
    EXPECT_EQ(navigator().names(), QStringList{"directory"});
}

TEST_F(AppTest, DirectoryCloseButtonLeavesWhateverIsOnTheStack) {
    ASSERT_TRUE(waitForRoutes({"directory"}));
    ASSERT_TRUE(waitFor("closeSdkButton"));
    test::tap(find("closeSdkButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 3000));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], UsageData{}.toJson());
}

// The application fonts registered so far (a removed font's id names no family).
int applicationFontCount() {
    int count = 0;
    for (int id = 0; id < 4096; ++id)
        count += !QFontDatabase::applicationFontFamilies(id).isEmpty();
    return count;
}

// A host that opens the module again and again in one application keeps one copy of its fonts.
TEST_F(AppTest, AnotherRunRegistersNoFontAgain) {
    toQFont({}); // waits for the packaged fonts
    const int fonts = applicationFontCount();
    EXPECT_GT(fonts, 0);
    run.reset();
    run = runModule(pair.module(), closer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator().names().isEmpty(); }, 3000));
    toQFont({});
    EXPECT_EQ(applicationFontCount(), fonts);
}

// A host that opens the module again over a live run: the new run has its own channel, navigator and
// close, the old run's end takes nothing of it, and leaves nothing of its own behind.
TEST_F(AppTest, ARunOpenedOverALiveOneOwnsWhatItUses) {
    run.reset();
    test::LiveObjects census;
    run = runModule(pair.module(), closer);
    std::unique_ptr<ModuleRun> old = std::exchange(run, runModule(pair.module(), closer));
    ASSERT_TRUE(run->window());
    old.reset();
    test::LiveObjects::runDeferredDeletions();
    EXPECT_EQ(census.count("voqa::AppModel"), 1);
    EXPECT_EQ(census.count("QQmlApplicationEngine"), 1);
    EXPECT_EQ(census.count("voqa::navigation::Navigator"), 1);

    configure(R"({"startingPage":"directory"})");
    run->container().notifier(usageDataManagerProvider)->incrementAssessmentsStarted();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("closeSdkButton") != nullptr; }, 3000));
    QTest::keyClick(run->window(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1 && reports.size() == 1; }, 3000));
    EXPECT_NE(reports[0].find(R"("assessmentsStarted":1)"), std::string::npos) << reports[0];
}

// Every route factory's QML file loads and makes its page without a warning, so a wrong path or a
// broken page fails here rather than on a user's screen.
TEST_F(AppTest, EveryRegisteredRouteLoadsItsQml) {
    const std::vector<navigation::Route> routes = registeredRoutes();
    ASSERT_FALSE(routes.empty());
    QStringList names;
    for (const navigation::Route &route : routes) {
        SCOPED_TRACE(route.name.toStdString());
        EXPECT_FALSE(names.contains(route.name)) << "two factories use one route name";
        names << route.name;
        QStringList warnings;
        QObject listening; // disconnects on every way out of this turn
        QObject::connect(&run->engine(), &QQmlEngine::warnings, &listening,
                         [&](const QList<QQmlError> &list) {
                             for (const QQmlError &e : list)
                                 warnings << e.toString();
                         });
        QQmlComponent component(&run->engine(), route.source);
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        std::unique_ptr<QObject> page(component.createWithInitialProperties(route.properties));
        ASSERT_TRUE(page) << component.errorString().toStdString();
        if (auto *item = qobject_cast<QQuickItem *>(page.get()))
            item->setParentItem(run->window()->contentItem());
        voqa::test::settle();
        page.reset();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
}

} // namespace

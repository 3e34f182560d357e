#include "platform/system/system_chrome.h"

#include "test_support.h"

#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

using namespace voqa::system;

TEST(SystemChrome, RecordsOrientationRequestsAndSignalsOnlyChanges) {
    SystemChrome chrome;
    QSignalSpy changed(&chrome, &SystemChrome::preferredOrientationsChanged);
    EXPECT_TRUE(chrome.preferredOrientations().isEmpty());

    chrome.setPreferredOrientations({DeviceOrientation::portraitUp});
    EXPECT_EQ(chrome.preferredOrientations(), QList<DeviceOrientation>{DeviceOrientation::portraitUp});
    EXPECT_EQ(changed.count(), 1);

    chrome.setPreferredOrientations({DeviceOrientation::portraitUp});
    EXPECT_EQ(changed.count(), 1);

    chrome.setPreferredOrientations({DeviceOrientation::landscapeLeft, DeviceOrientation::landscapeRight});
    EXPECT_EQ(chrome.preferredOrientations().size(), 2);
    EXPECT_EQ(changed.count(), 2);
}

TEST(SystemChrome, ReportsThePreferenceToWindowsShownBeforeAndAfter) {
    SystemChrome chrome;
    QWindow before;
    before.show();
    struct Case {
        const char *label;
        QList<DeviceOrientation> preferred;
        Qt::ScreenOrientation expected;
    };
    const Case cases[] = {
        {"portrait up", {DeviceOrientation::portraitUp}, Qt::PortraitOrientation},
        {"portrait down", {DeviceOrientation::portraitDown}, Qt::InvertedPortraitOrientation},
        {"landscape left", {DeviceOrientation::landscapeLeft}, Qt::LandscapeOrientation},
        {"landscape right", {DeviceOrientation::landscapeRight}, Qt::InvertedLandscapeOrientation},
        {"no preference lets the system choose", {}, Qt::PrimaryOrientation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        chrome.setPreferredOrientations(c.preferred);
        EXPECT_EQ(before.contentOrientation(), c.expected);
        QWindow after;
        after.show();
        EXPECT_EQ(after.contentOrientation(), c.expected);
    }
}

TEST(SystemChrome, KeepsTheScreensOrientationWhenItIsAmongThePreferred) {
    SystemChrome chrome;
    QWindow window;
    window.show();
    const Qt::ScreenOrientation current = window.screen()->orientation() == Qt::PrimaryOrientation
                                              ? window.screen()->primaryOrientation()
                                              : window.screen()->orientation();
    ASSERT_NE(current, Qt::PrimaryOrientation);
    const DeviceOrientation matching =
        current == Qt::PortraitOrientation ? DeviceOrientation::portraitUp : DeviceOrientation::landscapeLeft;
    const DeviceOrientation other =
        current == Qt::PortraitOrientation ? DeviceOrientation::landscapeLeft : DeviceOrientation::portraitUp;
    chrome.setPreferredOrientations({other, matching});
    EXPECT_EQ(window.contentOrientation(), current);
}

TEST(SystemChrome, RecordsOnlyTheMembersOfTheOverlayStyleThatWereGiven) {
    SystemChrome chrome;
    QSignalSpy changed(&chrome, &SystemChrome::systemUiOverlayStyleChanged);
    EXPECT_FALSE(chrome.systemUiOverlayStyle().has_value());

    SystemUiOverlayStyle transparentStatusBar;
    transparentStatusBar.statusBarColor = QColor::fromRgba(0x00000000);
    chrome.setSystemUIOverlayStyle(transparentStatusBar);
    ASSERT_TRUE(chrome.systemUiOverlayStyle().has_value());
    EXPECT_EQ(chrome.systemUiOverlayStyle()->statusBarColor, QColor::fromRgba(0x00000000));
    EXPECT_FALSE(chrome.systemUiOverlayStyle()->statusBarIconBrightness.has_value());
    EXPECT_FALSE(chrome.systemUiOverlayStyle()->systemNavigationBarColor.has_value());
    EXPECT_EQ(changed.count(), 1);

    chrome.setSystemUIOverlayStyle(transparentStatusBar);
    EXPECT_EQ(changed.count(), 1);

    SystemUiOverlayStyle darkIcons;
    darkIcons.statusBarIconBrightness = Brightness::dark;
    chrome.setSystemUIOverlayStyle(darkIcons);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(chrome.systemUiOverlayStyle(), darkIcons);
}

TEST(SystemChrome, HasOneProcessWideInstance) {
    SystemChrome *chrome = SystemChrome::instance();
    ASSERT_NE(chrome, nullptr);
    EXPECT_EQ(chrome, SystemChrome::instance());
    EXPECT_EQ(chrome->parent(), QCoreApplication::instance());
}

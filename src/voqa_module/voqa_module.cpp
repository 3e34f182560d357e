#include "voqa_module/voqa_module.h"

#include <QDir>
#include <QMediaPlayer>
#include <QPointer>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <functional>

#include "platform/cache/cached_image_provider.h"
#include "platform/system/freed_memory.h"
#include "platform/system/system_chrome.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/routing/page_route.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_components/services/host_channel/module_platform.h"
#include "voqa_components/theme/qt_style.h"

Q_IMPORT_QML_PLUGIN(Voqa_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Voqa_PlatformPlugin)

namespace voqa {

namespace {

bool &mediaWarmUpWanted() {
    static bool wanted = false;
    return wanted;
}

struct Plugin {
    const char *package;
    std::function<void()> registerWith;
};

// The platform plug-ins, in order; one that fails is reported in one line and the next one goes on. They
// are the application's: registered once per application object, however many runs it hosts.
void registerPlugins() {
    static QPointer<QCoreApplication> registeredFor;
    if (registeredFor == QCoreApplication::instance())
        return;
    registeredFor = QCoreApplication::instance();
    const Plugin plugins[] = {
        {"voqa_platform_directories",
         [] {
             const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
             if (dir.isEmpty() || !QDir().mkpath(dir))
                 throw std::runtime_error("no writable cache directory");
         }},
        {"voqa_sqlite_store",
         [] {
             if (!QSqlDatabase::isDriverAvailable("QSQLITE"))
                 throw std::runtime_error("the SQLite driver is not available");
         }},
        {"voqa_video_player",
         [] {
             // Creating a player loads the media backend, before the first video needs it; that waits
             // until the first page is on screen (see runModule).
             mediaWarmUpWanted() = true;
         }},
    };
    for (const auto &plugin : plugins) {
        try {
            plugin.registerWith();
        } catch (const std::exception &e) {
            std::fprintf(
                stderr,
                "`%s` threw an error: %s. The app may not function as expected until you remove this "
                "plugin from CMakeLists.txt\n",
                plugin.package, e.what());
        }
    }
}

} // namespace

ModuleRun::~ModuleRun() {
    // The engine's objects reach the container until they are gone.
    m_engine.reset();
    m_container.reset();
    // What the run's engine, window and HTTP threads allocated is free now or soon after.
    system::giveBackFreedMemory();
}

QQuickWindow *ModuleRun::window() const {
    const auto roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

navigation::Navigator *ModuleRun::navigator() const {
    return navigatorOf(*m_container);
}

std::unique_ptr<ModuleRun> runModule(channel::BinaryMessenger &messenger,
                                     system::SystemNavigator &navigator) {
    registerPlugins();
    registerPackagedFonts();
    auto *chrome = system::SystemChrome::instance();
    chrome->setPreferredOrientations({system::DeviceOrientation::portraitUp});
    system::SystemUiOverlayStyle overlay;
    overlay.statusBarColor = QColor::fromRgba(0x00000000);
    chrome->setSystemUIOverlayStyle(overlay);

    // Everything of a run is its own: a host that opens the module again over a live run gets the new
    // run's report and close, and the old run's end touches nothing of the new one.
    std::unique_ptr<ModuleRun> run(new ModuleRun);
    run->m_container = std::make_unique<state::Container>(
        std::vector<state::Override>{platformOverride({&messenger, &navigator})});
    run->m_container->read(invokeMethodChannelProvider);

    run->m_engine = std::make_unique<QQmlApplicationEngine>();
    state::Container::attach(*run->m_container, *run->m_engine);
    run->m_engine->addImportPath("qrc:/");
    cache::CachedImageProvider::install(*run->m_engine);
    run->m_engine->load(qmlUrl(componentsQml("MyApp.qml")));
    if (QQuickWindow *window = run->window(); window && mediaWarmUpWanted()) {
        mediaWarmUpWanted() = false;
        // Once more round the event loop: the host's own handlers of that first frame go first.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [window] { QTimer::singleShot(0, window, [] { QMediaPlayer probe; }); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    // Back and Escape do what the back button does.
    if (QQuickWindow *window = run->window(); window && run->navigator())
        window->installEventFilter(run->navigator());
    return run;
}

} // namespace voqa

#pragma once

#include <QQmlApplicationEngine>
#include <memory>

#include "platform/channel/binary_messenger.h"
#include "platform/navigation/navigator.h"
#include "platform/state/container.h"
#include "platform/system/system_navigator.h"

class QQuickWindow;

namespace voqa {

// One run of the module inside its host: the provider container, the QML engine and its window.
class ModuleRun {
public:
    ~ModuleRun();
    state::Container &container() { return *m_container; }
    QQmlApplicationEngine &engine() { return *m_engine; }
    QQuickWindow *window() const;
    // The navigator the root application gave this run's container; none once it is gone.
    navigation::Navigator *navigator() const;

private:
    friend std::unique_ptr<ModuleRun> runModule(channel::BinaryMessenger &, system::SystemNavigator &);
    ModuleRun() = default;
    std::unique_ptr<state::Container> m_container;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

// Starts the module: registers the platform plug-ins, locks portrait-up, makes the status bar
// transparent, creates the container, installs the host-channel handler and shows the root page.
// Needs a running QGuiApplication; the host keeps the result alive while the module's view is open.
std::unique_ptr<ModuleRun> runModule(channel::BinaryMessenger &messenger, system::SystemNavigator &navigator);

} // namespace voqa

#include "platform/system/app_lifecycle.h"

#include <QGuiApplication>
#include <QPointer>

namespace voqa::system {

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent) {
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_state = fromApplicationState(QGuiApplication::applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycle::handleApplicationState);
    }
}

AppLifecycle &AppLifecycle::instance() {
    static QPointer<AppLifecycle> shared;
    if (!shared)
        shared = new AppLifecycle(QCoreApplication::instance());
    return *shared;
}

AppLifecycle::State AppLifecycle::fromApplicationState(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        return State::resumed;
    case Qt::ApplicationInactive:
        return State::inactive;
    case Qt::ApplicationSuspended:
    case Qt::ApplicationHidden:
        return State::paused;
    }
    return State::paused;
}

void AppLifecycle::handleApplicationState(Qt::ApplicationState state) {
    const State next = fromApplicationState(state);
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged(m_state);
}

} // namespace voqa::system

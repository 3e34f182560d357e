#include "platform/system/system_chrome.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace voqa::system {

namespace {

Qt::ScreenOrientation toScreenOrientation(DeviceOrientation orientation) {
    switch (orientation) {
    case DeviceOrientation::portraitUp:
        return Qt::PortraitOrientation;
    case DeviceOrientation::landscapeLeft:
        return Qt::LandscapeOrientation;
    case DeviceOrientation::portraitDown:
        return Qt::InvertedPortraitOrientation;
    case DeviceOrientation::landscapeRight:
        return Qt::InvertedLandscapeOrientation;
    }
    return Qt::PrimaryOrientation;
}

} // namespace

SystemChrome::SystemChrome(QObject *parent) : QObject(parent) {}

SystemChrome *SystemChrome::instance() {
    static QPointer<SystemChrome> chrome;
    if (!chrome)
        chrome = new SystemChrome(QCoreApplication::instance());
    return chrome;
}

void SystemChrome::setPreferredOrientations(const QList<DeviceOrientation> &orientations) {
    // Windows shown later must get the preference too, so watch for them from the first request on.
    if (!m_watchingWindows && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_watchingWindows = true;
    }
    const bool changed = orientations != m_orientations;
    m_orientations = orientations;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        applyTo(*window);
    if (changed)
        emit preferredOrientationsChanged();
}

void SystemChrome::setSystemUIOverlayStyle(const SystemUiOverlayStyle &style) {
    if (m_overlayStyle == style)
        return;
    m_overlayStyle = style;
    emit systemUiOverlayStyleChanged();
}

Qt::ScreenOrientation SystemChrome::contentOrientationFor(const QWindow &window) const {
    if (m_orientations.isEmpty())
        return Qt::PrimaryOrientation;
    // Keep the screen's current orientation when it is one of the preferred ones.
    if (const QScreen *screen = window.screen()) {
        // Screens that do not report a rotation are in their natural orientation.
        const Qt::ScreenOrientation current = screen->orientation() == Qt::PrimaryOrientation
                                                  ? screen->primaryOrientation()
                                                  : screen->orientation();
        for (DeviceOrientation orientation : m_orientations) {
            if (toScreenOrientation(orientation) == current)
                return current;
        }
    }
    return toScreenOrientation(m_orientations.first());
}

bool SystemChrome::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show && watched->isWindowType())
        applyTo(*static_cast<QWindow *>(watched));
    return false;
}

void SystemChrome::applyTo(QWindow &window) const {
    if (!window.isTopLevel())
        return;
    const Qt::ScreenOrientation orientation = contentOrientationFor(window);
    if (window.contentOrientation() != orientation)
        window.reportContentOrientationChange(orientation);
}

} // namespace voqa::system

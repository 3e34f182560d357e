#pragma once

#include "platform/system/device_orientation.h"
#include "platform/system/system_ui_overlay_style.h"

#include <QList>
#include <QObject>
#include <optional>

class QWindow;

namespace voqa::system {

// Orientation and system-bar requests. Each request is recorded (the host window may read and forward
// it); the preferred orientations are also reported to every window of the application, including
// windows shown later. Qt has no portable status-bar control, so the overlay style is only recorded.
class SystemChrome : public QObject {
    Q_OBJECT

public:
    explicit SystemChrome(QObject *parent = nullptr);

    // The process-wide instance, owned by the application object.
    static SystemChrome *instance();

    // An empty list lets the system choose.
    void setPreferredOrientations(const QList<DeviceOrientation> &orientations);
    const QList<DeviceOrientation> &preferredOrientations() const { return m_orientations; }

    void setSystemUIOverlayStyle(const SystemUiOverlayStyle &style);
    // None until the first request.
    const std::optional<SystemUiOverlayStyle> &systemUiOverlayStyle() const { return m_overlayStyle; }

    // The content orientation a window is given for the recorded preference.
    Qt::ScreenOrientation contentOrientationFor(const QWindow &window) const;

signals:
    void preferredOrientationsChanged();
    void systemUiOverlayStyleChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTo(QWindow &window) const;

    QList<DeviceOrientation> m_orientations;
    std::optional<SystemUiOverlayStyle> m_overlayStyle;
    bool m_watchingWindows = false;
};

} // namespace voqa::system

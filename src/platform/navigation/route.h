#pragma once

#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace voqa::navigation {

// One screen on the navigator: a page, or a dialog (also bottom sheets) shown over the route beneath,
// which stays visible behind a translucent barrier.
struct Route {
    QString name;
    // The QML file of the screen; ignored when `component` is set.
    QUrl source{};
    // A ready component of the view's engine, kept alive by its owner while the route is shown.
    QPointer<QQmlComponent> component{};
    // Initial properties of the item created for the route.
    QVariantMap properties{};
    bool dialog = false;
    // Dialogs only: the barrier's colour, and whether a tap on it pops the dialog.
    QColor barrierColor = QColor::fromRgba(0x8A000000);
    bool barrierDismissible = true;
};

// A route as it stands on the navigator; the id tells two routes of the same name apart.
struct RouteEntry {
    quint64 id = 0;
    Route route;
};

} // namespace voqa::navigation

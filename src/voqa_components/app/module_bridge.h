#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// What QML pages may ask of the module: leave it, go back, pop a route.
class Module : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Reports the usage counters to the host and closes the module's view.
    Q_INVOKABLE void exitSDK();
    // Pops when something is below, otherwise leaves the module (decided now, not when the page was built).
    Q_INVOKABLE void back();
    Q_INVOKABLE void pop(const QVariant &result = QVariant());
    // Shows `content` in a VoqaDialog; `closeAction` (a function or null) replaces the close button's pop.
    Q_INVOKABLE void showDialog(QQmlComponent *content, const QVariantMap &properties = {},
                                const QJSValue &closeAction = QJSValue());
};

} // namespace voqa

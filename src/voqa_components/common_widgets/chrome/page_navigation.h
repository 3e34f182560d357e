#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "platform/navigation/back_taker.h"
#include "platform/navigation/page_navigator.h"

namespace voqa {

// `Navigation.x` in QML: what an item of a page may ask of the navigator, always as that page (or
// dialog): once the page has left, or another page covers it, nothing happens.
//
// The back key runs the top route's own back action: an item that sets `Navigation.onBackRequested`
// takes the key while it is visible (the page's own back button's action goes there); otherwise the key
// pops the route, or leaves the module on the last one.
class NavigationAttached : public voqa::navigation::BackTaker {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit NavigationAttached(QObject *attachee);

    // Pops this page (with the dialogs above it), completing it with `result`.
    Q_INVOKABLE void pop(const QVariant &result = QVariant());
    // Pops this page, or leaves the module when nothing is below it (decided now).
    Q_INVOKABLE void back();
    // Reports the usage counters to the host and closes the module's view.
    Q_INVOKABLE void exitSDK();
    // Shows `content` in a VoqaDialog over this page, with `properties` set on the content.
    Q_INVOKABLE void showDialog(QQmlComponent *content, const QVariantMap &properties = {});

    bool takesBack() const override;
    void takeBack() override { emit backRequested(); }

signals:
    void backRequested();

private:
    navigation::PageNavigator page() const;
};

class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Navigation is only an attached type")
    QML_ATTACHED(voqa::NavigationAttached)
public:
    using QObject::QObject;
    static NavigationAttached *qmlAttachedProperties(QObject *object) {
        return new NavigationAttached(object);
    }
};

} // namespace voqa

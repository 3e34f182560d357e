#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// QML's way to the packaged files: `Assets.url("assets/icon_close.svg")`, `Assets.sound(...)`.
class Assets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QUrl url(const QString &name) const;
    Q_INVOKABLE QString sound(const QString &name) const;
};

} // namespace voqa

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class TwoModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
};

struct TwoValue {
    Q_GADGET
    QML_VALUE_TYPE(twoValue)
};

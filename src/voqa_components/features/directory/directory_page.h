#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "voqa_components/app/page_route.h"

namespace voqa {

struct DirectoryPage {
    static navigation::Route route() { return pageRoute("directory", componentsQml("DirectoryPage.qml")); }
};

// The directory's two cards open the assessments and the prescriptions.
class DirectoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    Q_INVOKABLE void openAssessments();
    Q_INVOKABLE void openPrescriptions();
};

} // namespace voqa

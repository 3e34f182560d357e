#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "platform/navigation/route.h"
#include "voqa_components/common_widgets/chrome/chrome_routes.h"

namespace voqa {

struct DirectoryPage {
    static navigation::Route route() {
        return {"directory", QUrl(QString(kComponentsQml) + "features/directory/DirectoryPage.qml")};
    }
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

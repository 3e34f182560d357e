#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "platform/media/video_controller.h"
#include "platform/state/view_model.h"

// Platform classes that QML sees through typed properties and as bases of view models. They are
// registered without a name, so tooling knows their members but QML cannot create them.
namespace voqa::qml {

struct ViewModelForeign {
    Q_GADGET
    QML_FOREIGN(voqa::state::ViewModel)
    QML_ANONYMOUS
};

struct VideoControllerForeign {
    Q_GADGET
    QML_FOREIGN(voqa::media::VideoController)
    QML_ANONYMOUS
};

} // namespace voqa::qml

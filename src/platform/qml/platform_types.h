#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "platform/media/video_controller.h"
#include "platform/state/view_model.h"

// Platform classes that QML sees through typed properties and as bases of view models, so tooling knows
// their members; QML cannot create them.
namespace voqa::qml {

struct ViewModelForeign {
    Q_GADGET
    QML_FOREIGN(voqa::state::ViewModel)
    QML_ANONYMOUS
};

// The base of the scopes that list items make for themselves.
struct ScopeForeign {
    Q_GADGET
    QML_FOREIGN(voqa::state::Scope)
    QML_ANONYMOUS
};

// Named, so QML can declare properties of its type; view models hand controllers out, QML never creates one.
struct VideoControllerForeign {
    Q_GADGET
    QML_FOREIGN(voqa::media::VideoController)
    QML_NAMED_ELEMENT(VideoController)
    QML_UNCREATABLE("A VideoController comes from a view model.")
};

} // namespace voqa::qml

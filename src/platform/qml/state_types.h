#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "platform/state/async_state.h"
#include "platform/state/list_model.h"

namespace voqa::qml {

// The states of asynchronous values, as AsyncState.Loading, .Data, .Error and .Refreshing.
namespace AsyncStateType {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(voqa::state::AsyncState)
QML_NAMED_ELEMENT(AsyncState)
} // namespace AsyncStateType

// The base of list models, so QML tooling knows the properties it carries.
struct ListModelType {
    Q_GADGET
    QML_FOREIGN(voqa::state::ListModel)
    QML_ANONYMOUS
};

} // namespace voqa::qml

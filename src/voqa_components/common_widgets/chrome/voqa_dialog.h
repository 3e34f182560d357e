#pragma once

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QQmlComponent>
#include <QVariant>

#include "platform/navigation/navigator.h"

namespace voqa {

// A dialog card on the navigator over the current page: barrier 0x80000000, not closed by a tap on the
// barrier. Completes with the result it is popped with; its close button pops with false unless a
// close action is given, which then runs instead.
struct VoqaDialog {
    static navigation::Route route(QQmlComponent *content, const QVariantMap &contentProperties = {},
                                   const QJSValue &closeAction = QJSValue());
    static QCoro::Task<QVariant> show(navigation::Navigator &navigator, QQmlComponent *content,
                                      const QVariantMap &contentProperties = {},
                                      const QJSValue &closeAction = QJSValue());
};

} // namespace voqa

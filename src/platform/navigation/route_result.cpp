/*
 * Stores a route's result once and resumes the coroutine awaiting it, through the application's
 * event queue when one exists and inline otherwise.
 */
#include "platform/navigation/route_result.h"

#include <QCoreApplication>
#include <utility>

namespace voqa::navigation {

void RouteResult::complete(QVariant value) {
    if (m_value)
        return;
    m_value = std::move(value);
    std::coroutine_handle<> waiter = std::exchange(m_waiter, {});
    if (!waiter)
        return;
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    else
        waiter.resume();
}

} // namespace voqa::navigation

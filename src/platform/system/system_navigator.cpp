#include "platform/system/system_navigator.h"

namespace voqa::system {

SystemNavigator::SystemNavigator(QObject *parent) : QObject(parent) {}

void SystemNavigator::setPopHandler(PopHandler handler) {
    m_handler = std::move(handler);
}

void SystemNavigator::pop() {
    if (m_popPending)
        return;
    m_popPending = true;
    QMetaObject::invokeMethod(this, &SystemNavigator::deliverPop, Qt::QueuedConnection);
}

void SystemNavigator::deliverPop() {
    m_popPending = false;
    if (m_handler) {
        // A copy, because closing the view may replace or remove the handler.
        PopHandler handler = m_handler;
        handler();
    }
}

} // namespace voqa::system

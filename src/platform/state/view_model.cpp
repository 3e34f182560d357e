#include "platform/state/view_model.h"

namespace voqa::state {

ViewModel::ViewModel(QObject *parent) : QObject(parent) {}

ViewModel::~ViewModel() {
    *m_alive = false;
    m_subscriptions.clear();
}

void ViewModel::setScope(QObject *scope) {
    if (m_scope == scope)
        return;
    m_scope = scope;
    emit scopeChanged();
    if (m_started) {
        unsubscribeAll();
        requestRebuild();
    }
}

Container &ViewModel::container() const {
    if (auto *s = qobject_cast<Scope *>(m_scope.data()))
        return s->container();
    if (!Container::root())
        throw StateError("no provider container: the module is not running");
    return *Container::root();
}

void ViewModel::start() {
    if (m_started)
        return;
    m_started = true;
    requestRebuild();
}

void ViewModel::unsubscribeAll() {
    m_subscriptions.clear();
    m_watched.clear();
}

void ViewModel::requestRebuild() {
    if (m_rebuilding) {
        m_rebuildAgain = true;
        return;
    }
    m_rebuilding = true;
    do {
        m_rebuildAgain = false;
        rebuild();
    } while (m_rebuildAgain && *m_alive);
    m_rebuilding = false;
}

} // namespace voqa::state

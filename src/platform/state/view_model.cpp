#include "platform/state/view_model.h"

namespace voqa::state {

ViewModel::ViewModel(QObject *parent) : QObject(parent) {}

ViewModel::~ViewModel() {
    m_alive.end();
    m_subscriptions.clear();
}

void ViewModel::setScope(QObject *scope) {
    if (m_scope == scope)
        return;
    m_scope = scope;
    emit scopeChanged();
    if (m_started)
        inputChanged();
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

void ViewModel::inputChanged() {
    m_resubscribe = true;
    if (m_started)
        requestRebuild();
}

void ViewModel::requestRebuild() {
    if (m_rebuilding) {
        m_rebuildAgain = true;
        return;
    }
    m_rebuilding = true;
    do {
        m_rebuildAgain = false;
        // Old subscriptions go only now, so whatever the new pass watches again is never left
        // without a listener in between (an auto-dispose provider would be disposed).
        std::vector<Subscription> previous;
        if (m_resubscribe) {
            m_resubscribe = false;
            previous = std::move(m_subscriptions);
            m_subscriptions.clear();
            m_watched.clear();
            m_selected.clear();
        }
        rebuild();
    } while (m_rebuildAgain && m_alive.alive());
    m_rebuilding = false;
}

} // namespace voqa::state

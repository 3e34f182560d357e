#include "platform/state/view_model.h"

#include <QQmlContext>
#include <QTimer>

namespace voqa::state {

Container &Scope::container() const {
    if (!m_container) {
        Container *parent = Container::of(this);
        m_container = std::make_shared<Container>(m_overrides, parent ? parent : Container::root());
    }
    return *m_container;
}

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
    if (m_container)
        return *m_container;
    if (Container *own = Container::of(this))
        return *own;
    if (!Container::root())
        throw StateError("no provider container: the module is not running");
    return *Container::root();
}

bool ViewModel::hasContainer() const {
    return qobject_cast<Scope *>(m_scope.data()) || m_container || Container::of(this) || Container::root();
}

navigation::PageNavigator ViewModel::page() {
    if (!m_page.isBound())
        m_page = navigation::PageNavigator::of(this);
    return m_page;
}

void ViewModel::start() {
    if (m_started)
        return;
    m_started = true;
    followPage(true);
    requestRebuild();
}

void ViewModel::followPage(bool lookAgainLater) {
    if (!m_page.isBound())
        m_page = navigation::PageNavigator::of(this);
    navigation::Navigator *navigator = m_page.navigator();
    if (!navigator) {
        if (lookAgainLater && qmlContext(this))
            QTimer::singleShot(0, this, [this] { followPage(false); });
        return;
    }
    const auto check = [this] {
        if (m_page.navigator() && !m_page.navigator()->isOnStack(m_page.entryId()))
            stopWithPage();
    };
    connect(navigator, &navigation::Navigator::stackChanged, this, check);
    check();
}

void ViewModel::stopWithPage() {
    if (m_pageLeft)
        return;
    m_pageLeft = true;
    if (m_page.navigator())
        disconnect(m_page.navigator(), nullptr, this, nullptr);
    m_alive.end();
    m_subscriptions.clear();
    m_watched.clear();
    m_selected.clear();
}

void ViewModel::inputChanged() {
    m_resubscribe = true;
    if (m_started)
        requestRebuild();
}

void ViewModel::requestRebuild() {
    if (m_pageLeft)
        return;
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

#pragma once

#include "platform/navigation/navigator.h"

#include <QPointer>

namespace voqa::navigation {

// How a page (or dialog) navigates: bound to its own route on the navigator, so that whatever the page
// started (coroutines, timers, listeners, delayed callbacks) navigates only as that page. Once the route
// has left the stack, or another page covers it, every call does nothing and pushes complete at once with
// an invalid result; `pushReplacement` and `pop` act on this route (and its dialogs above), never on
// whatever happens to be on top.
class PageNavigator {
public:
    PageNavigator() = default;
    PageNavigator(Navigator *navigator, quint64 entryId) : m_navigator(navigator), m_entryId(entryId) {}

    // The route `object` belongs to: the nearest item up its tree that a view shows for a route. Unbound
    // when there is none (yet: a view marks a page's item once the page is made).
    static PageNavigator of(const QObject *object);

    bool isBound() const { return m_navigator && m_entryId != 0; }
    Navigator *navigator() const { return m_navigator; }
    quint64 entryId() const { return m_entryId; }
    // On the stack with nothing but dialogs above: the page can navigate.
    bool isActive() const { return isBound() && m_navigator->isActive(m_entryId); }

    QCoro::Task<QVariant> push(Route route) const;
    QCoro::Task<QVariant> pushReplacement(Route route) const;
    bool pop(const QVariant &result = QVariant()) const;
    bool popUntil(const QString &name) const;
    // Pops this route, or leaves the module when it is the root.
    void back() const;
    void leave() const;
    // The page a dialog was shown over; the page itself for a page.
    PageNavigator page() const;
    // The page below that page; unbound when it is the first.
    PageNavigator pageBelow() const;

    // Marks `item` as the item a view shows for the route.
    static void mark(QObject *item, Navigator *navigator, quint64 entryId);

private:
    QPointer<Navigator> m_navigator;
    quint64 m_entryId = 0;
};

} // namespace voqa::navigation

/*
 * Binds QML items to navigator entries and turns a page's navigation calls into the Navigator's
 * per-entry calls. mark() attaches a RouteMark child to an item and stores it in a dynamic
 * property, and of() walks up from any object to the nearest live mark. Each call first checks the
 * binding and otherwise does nothing or yields an invalid result.
 */
#include "platform/navigation/page_navigator.h"

#include <QQuickItem>

namespace voqa::navigation {

namespace {

// Names the route an item shows; a child of the item, so the item's property never outlives it.
constexpr const char *kMarkProperty = "_voqaRouteMark";

// Owned by the item it marks, so it is deleted with that item; its QPointer turns null once the
// navigator is destroyed.
class RouteMark : public QObject {
public:
    RouteMark(Navigator *navigator, quint64 entryId, QObject *item)
        : QObject(item), navigator(navigator), entryId(entryId) {}
    const QPointer<Navigator> navigator;
    const quint64 entryId;
};

PageNavigator marked(const QObject *object) {
    const QVariant mark = object->property(kMarkProperty);
    if (!mark.isValid())
        return {};
    const auto *route = static_cast<const RouteMark *>(mark.value<QObject *>());
    return {route->navigator, route->entryId};
}

// Up the visual tree first (an item's parent item), then the object tree, which also reaches what the
// visual tree lends to an overlay.
template <typename Next> PageNavigator findUp(const QObject *object, Next next) {
    for (const QObject *at = object; at; at = next(at)) {
        // A mark whose navigator is gone gives an unbound PageNavigator, so the search goes on
        // upward.
        if (PageNavigator found = marked(at); found.isBound())
            return found;
    }
    return {};
}

} // namespace

PageNavigator PageNavigator::of(const QObject *object) {
    if (!object)
        return {};
    // Each step takes the parent item when there is one and the QObject parent otherwise; the walk
    // over the object tree alone runs only when this one finds nothing.
    PageNavigator found = findUp(object, [](const QObject *at) -> const QObject * {
        if (auto *item = qobject_cast<const QQuickItem *>(at); item && item->parentItem())
            return item->parentItem();
        return at->parent();
    });
    if (!found.isBound())
        found = findUp(object, [](const QObject *at) { return at->parent(); });
    return found;
}

QCoro::Task<QVariant> PageNavigator::push(Route route) const {
    if (!isBound())
        return []() -> QCoro::Task<QVariant> { co_return QVariant(); }();
    return m_navigator->pushFrom(m_entryId, std::move(route));
}

QCoro::Task<QVariant> PageNavigator::pushReplacement(Route route) const {
    if (!isBound())
        return []() -> QCoro::Task<QVariant> { co_return QVariant(); }();
    return m_navigator->replaceFrom(m_entryId, std::move(route));
}

bool PageNavigator::pop(const QVariant &result) const {
    return isBound() && m_navigator->popFrom(m_entryId, result);
}

bool PageNavigator::popUntil(const QString &name) const {
    return isBound() && m_navigator->popUntilFrom(m_entryId, name);
}

void PageNavigator::back() const {
    if (isBound())
        m_navigator->backFrom(m_entryId);
}

void PageNavigator::leave() const {
    if (isBound())
        m_navigator->leaveFrom(m_entryId);
}

PageNavigator PageNavigator::page() const {
    if (!isBound())
        return {};
    const quint64 page = m_navigator->pageAt(m_entryId);
    // pageAt gives 0 for an entry that has left the stack, which makes the result unbound.
    return page ? PageNavigator(m_navigator, page) : PageNavigator();
}

PageNavigator PageNavigator::pageBelow() const {
    if (!isBound())
        return {};
    const quint64 page = m_navigator->pageBelow(m_entryId);
    return page ? PageNavigator(m_navigator, page) : PageNavigator();
}

void PageNavigator::mark(QObject *item, Navigator *navigator, quint64 entryId) {
    item->setProperty(kMarkProperty, QVariant::fromValue<QObject *>(new RouteMark(navigator, entryId, item)));
}

} // namespace voqa::navigation

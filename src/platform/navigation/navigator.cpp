/*
 * Keeps the route stack as a vector of slots, each pairing a numbered entry with the shared result
 * its pusher awaits, and reports changes through routeChanged plus one closing stackChanged. Each
 * change first takes slots off the top with takeCurrent and puts any new slot in place, and only
 * then completes the removed results and emits signals, so handlers see the finished stack. The
 * methods ending in From act for one entry id and use activeIndex to check that only dialogs lie
 * above it. The leave and back-key handlers are copied before they are called, so a handler may
 * replace them while it runs.
 */
#include "platform/navigation/navigator.h"

#include <QKeyEvent>

namespace voqa::navigation {

Navigator::Navigator(QObject *parent) : QObject(parent) {}

// Completes each remaining result with an invalid value and emits no signals, so no awaiting
// coroutine is left suspended.
Navigator::~Navigator() {
    for (Slot &slot : m_slots)
        slot.result->complete(QVariant());
}

QCoro::Task<QVariant> Navigator::push(Route route) {
    const std::shared_ptr<RouteResult> result = insert(std::move(route), false);
    // Nothing of the navigator is touched after this point: it may be gone by then.
    QVariant value = co_await RouteResult::Awaiter{result.get()};
    co_return value;
}

QCoro::Task<QVariant> Navigator::pushReplacement(Route route) {
    const std::shared_ptr<RouteResult> result = insert(std::move(route), true);
    QVariant value = co_await RouteResult::Awaiter{result.get()};
    co_return value;
}

bool Navigator::pop(const QVariant &result) {
    // canPop needs at least two routes, so an empty or single-route stack returns false and emits
    // no signal.
    if (!canPop())
        return false;
    Slot popped = takeCurrent();
    popped.result->complete(result);
    emit routeChanged(RouteChange::Pop, popped.entry.route.name);
    emit stackChanged();
    return true;
}

bool Navigator::popUntil(const QString &name) {
    // The search runs from the top, so with duplicate names the nearest one wins. For [a, b, c, d]
    // and name b, target is two steps from rbegin, so keep = 4 - 2 = 2, and d and then c are
    // popped.
    auto target = std::find_if(m_slots.rbegin(), m_slots.rend(),
                               [&name](const Slot &slot) { return slot.entry.route.name == name; });
    if (target == m_slots.rend())
        return false;
    const auto keep = std::size_t(m_slots.rend() - target);
    // The named route is already on top: this counts as success and emits no signals.
    if (keep == m_slots.size())
        return true;
    std::vector<Slot> popped;
    while (m_slots.size() > keep)
        popped.push_back(takeCurrent());
    for (Slot &slot : popped) {
        slot.result->complete(QVariant());
        emit routeChanged(RouteChange::Pop, slot.entry.route.name);
    }
    emit stackChanged();
    return true;
}

bool Navigator::canPop() const {
    return m_slots.size() > 1;
}

// The root goes in before the old results complete and their Pop signals go out (top first), so no
// handler sees an empty stack; the root's Push is announced last.
void Navigator::reset(Route root) {
    std::vector<Slot> popped;
    while (!m_slots.empty())
        popped.push_back(takeCurrent());
    const QString rootName = root.name;
    m_slots.push_back({{m_nextId++, std::move(root)}, std::make_shared<RouteResult>()});
    for (Slot &slot : popped) {
        slot.result->complete(QVariant());
        emit routeChanged(RouteChange::Pop, slot.entry.route.name);
    }
    emit routeChanged(RouteChange::Push, rootName);
    emit stackChanged();
}

bool Navigator::isActive(quint64 entryId) const {
    return activeIndex(entryId).has_value();
}

bool Navigator::isOnStack(quint64 entryId) const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [entryId](const Slot &slot) { return slot.entry.id == entryId; });
}

// Walks down from the top and stops at the first page that is not the entry, so an entry counts
// only when it is on top or covered by dialogs alone. For [page 1, page 2, dialog 3], id 2 gives
// index 1 and id 1 gives none.
std::optional<std::size_t> Navigator::activeIndex(quint64 entryId) const {
    for (std::size_t i = m_slots.size(); i-- > 0;) {
        if (m_slots[i].entry.id == entryId)
            return i;
        if (!m_slots[i].entry.route.dialog)
            return std::nullopt;
    }
    return std::nullopt;
}

QCoro::Task<QVariant> Navigator::pushFrom(quint64 entryId, Route route) {
    // A covered or removed entry gets a task already completed with an invalid value, and the
    // stack is left as it was.
    if (!isActive(entryId))
        co_return QVariant();
    const std::shared_ptr<RouteResult> result = insert(std::move(route), false);
    QVariant value = co_await RouteResult::Awaiter{result.get()};
    co_return value;
}

QCoro::Task<QVariant> Navigator::replaceFrom(quint64 entryId, Route route) {
    const std::optional<std::size_t> index = activeIndex(entryId);
    if (!index)
        co_return QVariant();
    std::vector<Slot> removed;
    // Removes from the top down to and including the entry's own index; the replacement then takes
    // a fresh id.
    while (m_slots.size() > *index)
        removed.push_back(takeCurrent());
    const QString name = route.name;
    auto result = std::make_shared<RouteResult>();
    m_slots.push_back({{m_nextId++, std::move(route)}, result});
    for (Slot &slot : removed) {
        slot.result->complete(QVariant());
        // The replaced route itself is announced by the replacement.
        if (slot.entry.id != entryId)
            emit routeChanged(RouteChange::Pop, slot.entry.route.name);
    }
    emit routeChanged(RouteChange::Replace, name);
    emit stackChanged();
    QVariant value = co_await RouteResult::Awaiter{result.get()};
    co_return value;
}

bool Navigator::popFrom(quint64 entryId, const QVariant &result) {
    const std::optional<std::size_t> index = activeIndex(entryId);
    // Index 0 is the root. The entry gets `result`, and each dialog above it completes invalid.
    if (!index || *index == 0)
        return false;
    std::vector<Slot> removed;
    while (m_slots.size() > *index)
        removed.push_back(takeCurrent());
    for (Slot &slot : removed) {
        slot.result->complete(slot.entry.id == entryId ? result : QVariant());
        emit routeChanged(RouteChange::Pop, slot.entry.route.name);
    }
    emit stackChanged();
    return true;
}

bool Navigator::popUntilFrom(quint64 entryId, const QString &name) {
    // Once the entry is active, popUntil searches the whole stack by name, not only the part below
    // this entry.
    return isActive(entryId) && popUntil(name);
}

void Navigator::backFrom(quint64 entryId) {
    const std::optional<std::size_t> index = activeIndex(entryId);
    if (!index)
        return;
    // Index 0 means the entry is the root, possibly under dialogs, so back leaves the module
    // instead of popping.
    if (*index > 0)
        popFrom(entryId);
    else
        leaveFrom(entryId);
}

void Navigator::leaveFrom(quint64 entryId) {
    if (isActive(entryId) && m_leave) {
        // The copy keeps the function object alive while it runs, even if it calls
        // setLeaveHandler.
        LeaveHandler leave = m_leave;
        leave();
    }
}

// Returns the first non-dialog at or below the entry, scanning down from the top. It returns 0
// when the entry is absent or only dialogs lie at and below it. For [page 1, dialog 2], pageAt(2)
// is 1.
quint64 Navigator::pageAt(quint64 entryId) const {
    bool below = false;
    for (std::size_t i = m_slots.size(); i-- > 0;) {
        below = below || m_slots[i].entry.id == entryId;
        if (below && !m_slots[i].entry.route.dialog)
            return m_slots[i].entry.id;
    }
    return 0;
}

// The check comes before `below` is set, so the page itself is never returned. For [page 1, dialog
// 2, page 3, dialog 4], pageAt(4) is 3, and the scan then passes dialog 2 and returns 1.
quint64 Navigator::pageBelow(quint64 entryId) const {
    const quint64 page = pageAt(entryId);
    bool below = false;
    for (std::size_t i = m_slots.size(); i-- > 0;) {
        if (below && !m_slots[i].entry.route.dialog)
            return m_slots[i].entry.id;
        below = below || m_slots[i].entry.id == page;
    }
    return 0;
}

quint64 Navigator::topEntryId() const {
    return m_slots.empty() ? 0 : m_slots.back().entry.id;
}

QStringList Navigator::names() const {
    QStringList result;
    for (const Slot &slot : m_slots)
        result.append(slot.entry.route.name);
    return result;
}

QString Navigator::currentName() const {
    return m_slots.empty() ? QString() : m_slots.back().entry.route.name;
}

QList<RouteEntry> Navigator::entries() const {
    QList<RouteEntry> result;
    for (const Slot &slot : m_slots)
        result.append(slot.entry);
    return result;
}

void Navigator::setLeaveHandler(LeaveHandler handler) {
    m_leave = std::move(handler);
}

void Navigator::back() {
    if (pop())
        return;
    if (m_leave) {
        LeaveHandler leave = m_leave;
        leave();
    }
}

void Navigator::setBackKeyHandler(BackKeyHandler handler) {
    m_backKey = std::move(handler);
}

void Navigator::backKey() {
    // A handler that returns true means the top route has used the key. Otherwise, or when no
    // handler is set, back() pops or leaves.
    if (m_backKey) {
        BackKeyHandler handler = m_backKey;
        if (handler(topEntryId()))
            return;
    }
    back();
}

bool Navigator::handleKeyEvent(QKeyEvent *event) {
    if (event->key() != Qt::Key_Back && event->key() != Qt::Key_Escape)
        return false;
    // Both keys are accepted on release and auto-repeat too, so a held key acts once and neither
    // repeats nor the release reach anything else.
    event->accept();
    if (event->type() == QEvent::KeyPress && !event->isAutoRepeat())
        backKey();
    return true;
}

QString Navigator::changeName(RouteChange change) {
    switch (change) {
    case RouteChange::Push:
        return QStringLiteral("push");
    case RouteChange::Replace:
        return QStringLiteral("replace");
    case RouteChange::Pop:
        return QStringLiteral("pop");
    }
    // Reached only for a value outside the enum.
    return {};
}

bool Navigator::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return handleKeyEvent(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

// Ids start at 1, so 0 never names an entry and serves as 'none' in topEntryId and pageAt. On an
// empty stack a replacement has nothing to take, so it is announced as Push.
std::shared_ptr<RouteResult> Navigator::insert(Route route, bool replaceCurrent) {
    const QString name = route.name;
    std::optional<Slot> replaced;
    if (replaceCurrent && !m_slots.empty())
        replaced = takeCurrent();
    auto result = std::make_shared<RouteResult>();
    m_slots.push_back({{m_nextId++, std::move(route)}, result});
    if (replaced)
        replaced->result->complete(QVariant());
    emit routeChanged(replaced ? RouteChange::Replace : RouteChange::Push, name);
    emit stackChanged();
    return result;
}

// Callers make sure the stack is not empty; back() on an empty vector is undefined.
Navigator::Slot Navigator::takeCurrent() {
    Slot slot = std::move(m_slots.back());
    m_slots.pop_back();
    return slot;
}

} // namespace voqa::navigation

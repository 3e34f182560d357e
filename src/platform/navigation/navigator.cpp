#include "platform/navigation/navigator.h"

#include <QKeyEvent>

namespace voqa::navigation {

Navigator::Navigator(QObject *parent) : QObject(parent) {}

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
    if (!canPop())
        return false;
    Slot popped = takeCurrent();
    popped.result->complete(result);
    emit routeChanged(RouteChange::Pop, popped.entry.route.name);
    emit stackChanged();
    return true;
}

bool Navigator::popUntil(const QString &name) {
    auto target = std::find_if(m_slots.rbegin(), m_slots.rend(),
                               [&name](const Slot &slot) { return slot.entry.route.name == name; });
    if (target == m_slots.rend())
        return false;
    const auto keep = std::size_t(m_slots.rend() - target);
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

bool Navigator::handleKeyEvent(QKeyEvent *event) {
    if (event->key() != Qt::Key_Back && event->key() != Qt::Key_Escape)
        return false;
    event->accept();
    if (event->type() == QEvent::KeyPress && !event->isAutoRepeat())
        back();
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
    return {};
}

bool Navigator::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return handleKeyEvent(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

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

Navigator::Slot Navigator::takeCurrent() {
    Slot slot = std::move(m_slots.back());
    m_slots.pop_back();
    return slot;
}

} // namespace voqa::navigation

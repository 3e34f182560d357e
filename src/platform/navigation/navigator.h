#pragma once

#include "platform/navigation/route.h"
#include "platform/navigation/route_result.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace voqa::navigation {

// The module's stack of routes. It keeps its own model of the stack, so it works without a window;
// StackViewAdapter mirrors it onto a QML StackView. The stack is never left empty by a pop.
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names NOTIFY stackChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY stackChanged)

public:
    enum class RouteChange { Push, Replace, Pop };
    Q_ENUM(RouteChange)

    using LeaveHandler = std::function<void()>;
    // Given the route on top when the back key is pressed; true when that route took the key itself.
    using BackKeyHandler = std::function<bool(quint64 topEntryId)>;

    explicit Navigator(QObject *parent = nullptr);
    // Routes still on the stack complete with an invalid result.
    ~Navigator() override;

    // Both complete with the result given to pop(), or with an invalid QVariant when the route goes
    // some other way (replaced, popUntil, reset, navigator destroyed). The route is on the stack as
    // soon as the call returns, whether or not the task is awaited.
    QCoro::Task<QVariant> push(Route route);
    // The current route is removed (its task completes invalid) and `route` takes its place.
    QCoro::Task<QVariant> pushReplacement(Route route);

    // Removes the current route, completing its task with `result`. Refused (false) on the last route.
    Q_INVOKABLE bool pop(const QVariant &result = QVariant());
    // Pops until the current route is named `name`. When no route of that name is on the stack it does
    // nothing and returns false, so the caller can leave the module instead of emptying the stack.
    Q_INVOKABLE bool popUntil(const QString &name);
    Q_INVOKABLE bool canPop() const;

    // Removes every route and starts over on `root`.
    void reset(Route root);

    // Acting for one route, as that route's own page does (see PageNavigator). A route acts only while it is
    // on the stack with nothing but dialogs above it (its own sheets and dialogs): a route that has left,
    // or that another page covers, is refused, and its pushes complete at once with an invalid result.
    bool isActive(quint64 entryId) const;
    bool isOnStack(quint64 entryId) const;
    // Pushes over everything on the stack.
    QCoro::Task<QVariant> pushFrom(quint64 entryId, Route route);
    // The route, and the dialogs above it, give their place to `route`.
    QCoro::Task<QVariant> replaceFrom(quint64 entryId, Route route);
    // Removes the dialogs above the route, then the route, completing it with `result`. Refused on the root.
    bool popFrom(quint64 entryId, const QVariant &result = QVariant());
    bool popUntilFrom(quint64 entryId, const QString &name);
    // Pops the route, or leaves the module when it is the root.
    void backFrom(quint64 entryId);
    // Leaves the module (the leave handler), when the route is active.
    void leaveFrom(quint64 entryId);
    // The nearest route at or below `entryId` that is not a dialog: the page a dialog was shown over.
    quint64 pageAt(quint64 entryId) const;
    // The nearest page below that page; 0 when it is the first.
    quint64 pageBelow(quint64 entryId) const;
    // 0 when the stack is empty.
    quint64 topEntryId() const;

    // Route names from the bottom of the stack to the top.
    QStringList names() const;
    // Empty when the stack is empty.
    QString currentName() const;
    QList<RouteEntry> entries() const;

    // What the back key does when nothing is left to pop (the module leaves).
    void setLeaveHandler(LeaveHandler handler);
    // The back button's default action: pop when possible, otherwise leave.
    Q_INVOKABLE void back();
    // Lets the route on top take the back key with its own back action (a view installs it).
    void setBackKeyHandler(BackKeyHandler handler);
    // The back key: the top route's own back action when it has one, otherwise back().
    void backKey();
    // Handles Back and Escape (press acts once, repeats and releases are swallowed); other keys are
    // left alone (false). A window can route its key events here, or install the navigator as its
    // event filter.
    bool handleKeyEvent(QKeyEvent *event);

    static QString changeName(RouteChange change);

signals:
    // One per route that entered or left: push and replace name the new route, pop the one that left.
    void routeChanged(voqa::navigation::Navigator::RouteChange change, const QString &name);
    // Once after every operation, when the stack is in its new state.
    void stackChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Slot {
        RouteEntry entry;
        std::shared_ptr<RouteResult> result;
    };

    std::shared_ptr<RouteResult> insert(Route route, bool replaceCurrent);
    Slot takeCurrent();
    // The index of an active route, or none.
    std::optional<std::size_t> activeIndex(quint64 entryId) const;

    std::vector<Slot> m_slots;
    quint64 m_nextId = 1;
    LeaveHandler m_leave;
    BackKeyHandler m_backKey;
};

} // namespace voqa::navigation

/*
 * Counts QObjects by putting two functions into Qt core's hook table. The constructor makes this
 * instance the single current one, saves the hooks already there and installs added and removed,
 * so every QObject built or destroyed afterwards enters or leaves a locked set. The counting
 * methods walk that set under the same lock and keep only objects of the caller's thread. The
 * destructor puts the saved hooks back.
 */
#include "live_objects.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>

// Qt core's table of tool hooks (the one object inspectors use): QObject's constructor and destructor
// call the functions stored at these places. Qt ships no public header for it.
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace voqa::test {

namespace {

// Slots of qtHookData: the version and the table size come first, so the constructor can check
// that both object-hook slots exist before writing to them.
enum HookIndex { HookDataVersion = 0, HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };
using ObjectHook = void (*)(QObject *);

// The instance the static hooks feed; only the constructor and destructor set or clear it.
LiveObjects *g_current = nullptr;
ObjectHook g_previousAdd = nullptr;
ObjectHook g_previousRemove = nullptr;

} // namespace

LiveObjects::LiveObjects() {
    if (g_current)
        throw std::logic_error("one LiveObjects at a time");
    if (qtHookData[HookDataVersion] < 1 || qtHookData[HookDataSize] <= RemoveQObject)
        throw std::runtime_error("this Qt has no object hooks");
    g_current = this;
    g_previousAdd = reinterpret_cast<ObjectHook>(qtHookData[AddQObject]);
    g_previousRemove = reinterpret_cast<ObjectHook>(qtHookData[RemoveQObject]);
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&LiveObjects::added);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&LiveObjects::removed);
}

LiveObjects::~LiveObjects() {
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(g_previousAdd);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(g_previousRemove);
    // Taking the lock waits for a hook call already inside it on another thread before the set
    // goes away.
    std::lock_guard<std::mutex> guard(m_lock);
    g_current = nullptr;
}

void LiveObjects::added(QObject *object) {
    if (LiveObjects *self = g_current) {
        std::lock_guard<std::mutex> guard(self->m_lock);
        self->m_objects.insert(object);
    }
    // Each object is passed on to the hook installed before, so an inspector chained earlier still
    // sees it.
    if (g_previousAdd)
        g_previousAdd(object);
}

void LiveObjects::removed(QObject *object) {
    if (LiveObjects *self = g_current) {
        std::lock_guard<std::mutex> guard(self->m_lock);
        self->m_objects.erase(object);
    }
    if (g_previousRemove)
        g_previousRemove(object);
}

void LiveObjects::runDeferredDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The lock is held for the whole walk, so hooks on other threads wait; objects of other threads
// are skipped before `matches` runs.
template <typename F> int LiveObjects::countWhere(F matches) {
    std::lock_guard<std::mutex> guard(m_lock);
    int n = 0;
    for (QObject *object : m_objects)
        if (object->thread() == QThread::currentThread() && matches(object))
            ++n;
    return n;
}

int LiveObjects::count(const char *className) {
    return countWhere([className](QObject *o) { return o->inherits(className); });
}

int LiveObjects::named(const QString &objectName) {
    return countWhere([&objectName](QObject *o) { return o->objectName() == objectName; });
}

std::map<QString, int> LiveObjects::byClass() {
    std::lock_guard<std::mutex> guard(m_lock);
    std::map<QString, int> counts;
    for (QObject *object : m_objects)
        if (object->thread() == QThread::currentThread())
            ++counts[QString::fromLatin1(object->metaObject()->className())];
    return counts;
}

} // namespace voqa::test

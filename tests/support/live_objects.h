#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <mutex>
#include <unordered_set>

namespace voqa::test {

// Every QObject created while one of these exists, for as long as it lives: tests count what screens
// leave behind (players, video sinks, playlists, view models) by class. Objects made before it are not
// seen. Counts cover the objects of the calling thread, those waiting for a deferred deletion included:
// run runDeferredDeletions() first to count only what stays.
class LiveObjects {
public:
    LiveObjects();
    ~LiveObjects();
    LiveObjects(const LiveObjects &) = delete;
    LiveObjects &operator=(const LiveObjects &) = delete;

    // Live objects that inherit `className` (as their meta-object names it, namespace included).
    int count(const char *className);
    // Live objects with this object name.
    int named(const QString &objectName);
    // Live objects by the name of their most derived class: what grows between two censuses.
    std::map<QString, int> byClass();
    // Deletes the objects whose deletion was deferred to the event loop.
    static void runDeferredDeletions();

private:
    static void added(QObject *object);
    static void removed(QObject *object);
    template <typename F> int countWhere(F matches);

    std::mutex m_lock;
    std::unordered_set<QObject *> m_objects;
};

} // namespace voqa::test

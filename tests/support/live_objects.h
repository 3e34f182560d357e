#pragma once

// Every QObject alive in the process, counted by class: a page that leaves something behind shows as a
// count that grows with each visit. Uses Qt's object hooks (the ones object inspectors use); install
// before the objects of interest are made, one census at a time.

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <map>
#include <mutex>
#include <unordered_set>

// Qt's hook table (qhooks_p.h): slot 3 hears of every new QObject, slot 4 of every one going away.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace voqa::test {

class LiveObjects {
public:
    LiveObjects() {
        std::lock_guard guard(lock());
        Q_ASSERT(!current());
        current() = this;
        m_previousAdd = qtHookData[kAddHook];
        m_previousRemove = qtHookData[kRemoveHook];
        qtHookData[kAddHook] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveHook] = reinterpret_cast<quintptr>(&removed);
    }
    ~LiveObjects() {
        std::lock_guard guard(lock());
        qtHookData[kAddHook] = m_previousAdd;
        qtHookData[kRemoveHook] = m_previousRemove;
        current() = nullptr;
    }
    LiveObjects(const LiveObjects &) = delete;
    LiveObjects &operator=(const LiveObjects &) = delete;

    // Live objects made since the census began, by class name (the most derived one with a meta-object).
    std::map<QString, int> byClass() const {
        std::lock_guard guard(lock());
        std::map<QString, int> counts;
        for (QObject *object : m_objects)
            ++counts[QString::fromLatin1(object->metaObject()->className())];
        return counts;
    }
    int count(const QString &className) const {
        const auto counts = byClass();
        const auto it = counts.find(className);
        return it == counts.end() ? 0 : it->second;
    }
    int total() const {
        std::lock_guard guard(lock());
        return int(m_objects.size());
    }

private:
    static constexpr int kAddHook = 3;
    static constexpr int kRemoveHook = 4;
    using Hook = void (*)(QObject *);

    static std::mutex &lock() {
        static std::mutex mutex;
        return mutex;
    }
    static LiveObjects *&current() {
        static LiveObjects *census = nullptr;
        return census;
    }
    static void added(QObject *object) {
        std::lock_guard guard(lock());
        if (LiveObjects *census = current()) {
            census->m_objects.insert(object);
            if (census->m_previousAdd)
                reinterpret_cast<Hook>(census->m_previousAdd)(object);
        }
    }
    static void removed(QObject *object) {
        std::lock_guard guard(lock());
        if (LiveObjects *census = current()) {
            census->m_objects.erase(object);
            if (census->m_previousRemove)
                reinterpret_cast<Hook>(census->m_previousRemove)(object);
        }
    }

    std::unordered_set<QObject *> m_objects;
    quintptr m_previousAdd = 0;
    quintptr m_previousRemove = 0;
};

} // namespace voqa::test

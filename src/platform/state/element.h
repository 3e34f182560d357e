#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/state/provider_key.h"
#include "platform/state/value_equality.h"

namespace voqa::state {

class Container;
class Ref;

// Thrown when a provider is used in a way the container does not allow (a cycle, a disposed element).
class StateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One live provider (or family member) inside a container: its current value, its listeners and the
// Ref of its current build.
class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
    ElementBase(Container &owner, ProviderKey key);
    virtual ~ElementBase();
    ElementBase(const ElementBase &) = delete;
    ElementBase &operator=(const ElementBase &) = delete;

    const ProviderKey &key() const { return m_key; }
    Container &owner() const { return m_owner; }
    bool disposed() const { return m_disposed; }
    bool built() const { return m_built; }

    // Builds on first use, after a lazy invalidation, and when something it depends on changed but it
    // has not rebuilt yet; a dependency that may be stale is brought up to date first.
    void ensureBuilt();
    // Runs the build again on a fresh Ref; `refresh` tells an invalidation from a dependency change.
    void rebuild(bool refresh);
    // Invalidation: rebuilds now while someone listens, otherwise at the next read.
    void invalidate();
    void dispose();

    virtual int listenerCount() const = 0;
    virtual void removeListener(int id) = 0;

    // A dependency changed: rebuild before the next read. Dependants further down may be stale too.
    void markDirty();
    // Something further up changed: check the dependencies before the next read.
    void markMaybeStale();
    bool dirty() const { return m_freshness == Freshness::Dirty; }
    // The elements the current build watches (through watch or select).
    std::vector<std::weak_ptr<ElementBase>> dependencies() const;

protected:
    virtual void performBuild(Ref &ref, bool refresh) = 0;
    virtual void clearListeners() = 0;
    virtual void onDispose() {}
    virtual void markDependantsMaybeStale() = 0;
    void listenersChanged();

    std::shared_ptr<Ref> m_ref;

private:
    Container &m_owner;
    ProviderKey m_key;
    enum class Freshness { Clean, MaybeStale, Dirty };

    bool m_built = false;
    Freshness m_freshness = Freshness::Clean;
    bool m_refreshPending = false;
    bool m_building = false;
    bool m_disposed = false;
    bool m_pendingRebuild = false;
    bool m_pendingRefresh = false;
};

// Cancels its listener when destroyed or cancelled.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<ElementBase> element, int id) : m_element(std::move(element)), m_id(id) {}
    Subscription(Subscription &&other) noexcept { *this = std::move(other); }
    Subscription &operator=(Subscription &&other) noexcept {
        if (this != &other) {
            cancel();
            m_element = std::move(other.m_element);
            m_id = other.m_id;
            other.m_id = 0;
        }
        return *this;
    }
    ~Subscription() { cancel(); }
    void cancel() {
        if (m_id == 0)
            return;
        if (auto e = m_element.lock())
            e->removeListener(m_id);
        m_id = 0;
        m_element.reset();
    }
    bool active() const { return m_id != 0 && !m_element.expired(); }

private:
    std::weak_ptr<ElementBase> m_element;
    int m_id = 0;
};

// An element whose value has the type V (T for plain providers and notifiers, AsyncValue<T> for
// asynchronous ones).
template <typename V> class ValueElement : public ElementBase {
public:
    using Listener = std::function<void(const V *previous, const V &next)>;
    using ErrorListener = std::function<void(const std::exception_ptr &error)>;
    using ElementBase::ElementBase;

    // The current value, built if needed; rethrows what the build threw.
    const V &value() { return *sharedValue(); }
    // The same, as a snapshot its holder keeps as it was while the element moves on: a large value is
    // read without a copy of its own.
    std::shared_ptr<const V> sharedValue() {
        ensureBuilt();
        if (m_buildError)
            std::rethrow_exception(m_buildError);
        if (!m_value)
            throw StateError("provider \"" + key().name() + "\" has no value (read during its own build?)");
        return m_value;
    }
    bool hasValue() const { return m_value != nullptr; }

    // `onError` hears of failed builds, which have no value to hand to `fn`.
    int addListener(Listener fn, ErrorListener onError = nullptr) {
        const int id = nextId();
        m_listeners.push_back({id, std::make_shared<Listener>(std::move(fn)), nullptr, nullptr,
                               onError ? std::make_shared<ErrorListener>(std::move(onError)) : nullptr});
        return id;
    }
    // A dependant element: on a change it is marked dirty (when `changed` is empty or says the part it
    // selects changed) before any listener runs, then rebuilt unless a read already did.
    int addDependant(ElementBase *dependant, std::function<bool(const V &)> changed = nullptr) {
        const int id = nextId();
        m_listeners.push_back(
            {id, std::make_shared<Listener>(), dependant,
             changed ? std::make_shared<std::function<bool(const V &)>>(std::move(changed)) : nullptr,
             nullptr});
        return id;
    }
    void removeListener(int id) override {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if (it->id == id) {
                *it->fn = nullptr;
                if (it->onError)
                    *it->onError = nullptr;
                m_listeners.erase(it);
                listenersChanged();
                return;
            }
        }
    }
    int listenerCount() const override { return int(m_listeners.size()); }

    // Replaces the value and tells every listener, unless it equals the current one.
    void setValue(V next) {
        if (disposed())
            return;
        m_buildError = nullptr;
        if (m_value && valuesEqual(*m_value, next))
            return;
        const std::shared_ptr<const V> previous =
            std::exchange(m_value, std::make_shared<const V>(std::move(next)));
        notify(previous.get());
    }

    // A failed build replaces the value: whatever was built from the old value is out of date, so
    // every dependant rebuilds (and meets the failure when it reads this one) and listeners hear of it.
    void setBuildError(std::exception_ptr error) {
        if (disposed())
            return;
        m_buildError = std::move(error);
        m_value.reset();
        notifyFailure();
    }

protected:
    void clearListeners() override {
        for (auto &l : m_listeners) {
            *l.fn = nullptr;
            if (l.onError)
                *l.onError = nullptr;
            l.dependant = nullptr;
        }
        m_listeners.clear();
    }
    void markDependantsMaybeStale() override {
        for (auto &l : m_listeners)
            if (l.dependant)
                l.dependant->markMaybeStale();
    }

    // Shared with the snapshots handed out, never copied for them.
    std::shared_ptr<const V> m_value;
    std::exception_ptr m_buildError;

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
        ElementBase *dependant;
        std::shared_ptr<std::function<bool(const V &)>> changed;
        std::shared_ptr<ErrorListener> onError;
    };

    void notify(const V *previous) {
        // Held for the whole round: a listener may set a newer value while later ones still hear of this.
        const std::shared_ptr<const V> held = m_value;
        const V &current = *held;
        // First every dependant learns it is out of date, so whichever rebuilds first and reads
        // another one gets that one rebuilt too, never its old value.
        for (auto &l : m_listeners)
            if (l.dependant && (!l.changed || (*l.changed)(current)))
                l.dependant->markDirty();
        forEachListener([&](Entry &l) {
            if (*l.fn)
                (*l.fn)(previous, current);
        });
    }

    void notifyFailure() {
        const std::exception_ptr error = m_buildError;
        // A selection cannot be taken of a failure: every dependant counts as changed.
        for (auto &l : m_listeners)
            if (l.dependant)
                l.dependant->markDirty();
        forEachListener([&](Entry &l) {
            if (l.onError && *l.onError)
                (*l.onError)(error);
        });
    }

    // Rebuilds dirty dependants and calls `callback` for the other listeners, in subscription order.
    // Both may add or cancel subscriptions: walk a snapshot and skip entries cancelled meanwhile.
    template <typename F> void forEachListener(F callback) {
        std::vector<Entry> snapshot = m_listeners;
        for (auto &l : snapshot) {
            if (disposed())
                return;
            if (l.dependant) {
                if (!isListening(l.id))
                    continue;
                if (l.dependant->dirty())
                    l.dependant->ensureBuilt();
            } else {
                callback(l);
            }
        }
    }

    bool isListening(int id) const {
        for (const auto &l : m_listeners)
            if (l.id == id)
                return true;
        return false;
    }

    static int nextId() {
        static int counter = 0;
        return ++counter;
    }

    std::vector<Entry> m_listeners;
};

} // namespace voqa::state

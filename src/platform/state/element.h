#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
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

    const ProviderKey &key() const { return key_; }
    Container &owner() const { return owner_; }
    bool disposed() const { return disposed_; }
    bool built() const { return built_; }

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
    bool dirty() const { return freshness_ == Freshness::Dirty; }
    // The elements the current build watches (through watch or select).
    std::vector<std::weak_ptr<ElementBase>> dependencies() const;

protected:
    virtual void performBuild(Ref &ref, bool refresh) = 0;
    virtual void clearListeners() = 0;
    virtual void onDispose() {}
    virtual void markDependantsMaybeStale() = 0;
    void listenersChanged();

    std::shared_ptr<Ref> ref_;

private:
    Container &owner_;
    ProviderKey key_;
    enum class Freshness { Clean, MaybeStale, Dirty };

    bool built_ = false;
    Freshness freshness_ = Freshness::Clean;
    bool refreshPending_ = false;
    bool building_ = false;
    bool disposed_ = false;
    bool pendingRebuild_ = false;
    bool pendingRefresh_ = false;
};

// Cancels its listener when destroyed or cancelled.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<ElementBase> element, int id) : element_(std::move(element)), id_(id) {}
    Subscription(Subscription &&other) noexcept { *this = std::move(other); }
    Subscription &operator=(Subscription &&other) noexcept {
        if (this != &other) {
            cancel();
            element_ = std::move(other.element_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    ~Subscription() { cancel(); }
    void cancel() {
        if (id_ == 0)
            return;
        if (auto e = element_.lock())
            e->removeListener(id_);
        id_ = 0;
        element_.reset();
    }
    bool active() const { return id_ != 0 && !element_.expired(); }

private:
    std::weak_ptr<ElementBase> element_;
    int id_ = 0;
};

// An element whose value has the type V (T for plain providers and notifiers, AsyncValue<T> for
// asynchronous ones).
template <typename V> class ValueElement : public ElementBase {
public:
    using Listener = std::function<void(const V *previous, const V &next)>;
    using ElementBase::ElementBase;

    // The current value, built if needed; rethrows what the build threw.
    const V &value() {
        ensureBuilt();
        if (buildError_)
            std::rethrow_exception(buildError_);
        if (!value_)
            throw StateError("provider \"" + key().name() + "\" has no value (read during its own build?)");
        return *value_;
    }
    bool hasValue() const { return value_.has_value(); }

    int addListener(Listener fn) {
        const int id = nextId();
        listeners_.push_back({id, std::make_shared<Listener>(std::move(fn)), nullptr, nullptr});
        return id;
    }
    // A dependant element: on a change it is marked dirty (when `changed` is empty or says the part it
    // selects changed) before any listener runs, then rebuilt unless a read already did.
    int addDependant(ElementBase *dependant, std::function<bool(const V &)> changed = nullptr) {
        const int id = nextId();
        listeners_.push_back(
            {id, std::make_shared<Listener>(), dependant,
             changed ? std::make_shared<std::function<bool(const V &)>>(std::move(changed)) : nullptr});
        return id;
    }
    void removeListener(int id) override {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->id == id) {
                *it->fn = nullptr;
                listeners_.erase(it);
                listenersChanged();
                return;
            }
        }
    }
    int listenerCount() const override { return int(listeners_.size()); }

    // Replaces the value and tells every listener, unless it equals the current one.
    void setValue(V next) {
        if (disposed())
            return;
        buildError_ = nullptr;
        if (value_ && valuesEqual(*value_, next))
            return;
        std::optional<V> previous = std::move(value_);
        value_ = std::move(next);
        notify(previous ? &*previous : nullptr);
    }

    void setBuildError(std::exception_ptr error) {
        buildError_ = std::move(error);
        value_.reset();
    }

protected:
    void clearListeners() override {
        for (auto &l : listeners_) {
            *l.fn = nullptr;
            l.dependant = nullptr;
        }
        listeners_.clear();
    }
    void markDependantsMaybeStale() override {
        for (auto &l : listeners_)
            if (l.dependant)
                l.dependant->markMaybeStale();
    }

    std::optional<V> value_;
    std::exception_ptr buildError_;

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
        ElementBase *dependant;
        std::shared_ptr<std::function<bool(const V &)>> changed;
    };

    void notify(const V *previous) {
        const V current = *value_;
        // First every dependant learns it is out of date, so whichever rebuilds first and reads
        // another one gets that one rebuilt too, never its old value.
        for (auto &l : listeners_)
            if (l.dependant && (!l.changed || (*l.changed)(current)))
                l.dependant->markDirty();
        // Then rebuilds and callbacks, in subscription order. They may add or cancel subscriptions:
        // walk a snapshot and skip entries cancelled meanwhile.
        std::vector<Entry> snapshot = listeners_;
        for (auto &l : snapshot) {
            if (disposed())
                return;
            if (l.dependant) {
                if (!isListening(l.id))
                    continue;
                if (l.dependant->dirty())
                    l.dependant->ensureBuilt();
            } else if (*l.fn) {
                (*l.fn)(previous, current);
            }
        }
    }

    bool isListening(int id) const {
        for (const auto &l : listeners_)
            if (l.id == id)
                return true;
        return false;
    }

    static int nextId() {
        static int counter = 0;
        return ++counter;
    }

    std::vector<Entry> listeners_;
};

} // namespace voqa::state

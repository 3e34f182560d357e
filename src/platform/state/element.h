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

    // Builds on first use and after a lazy invalidation.
    void ensureBuilt();
    // Runs the build again on a fresh Ref; `refresh` tells an invalidation from a dependency change.
    void rebuild(bool refresh);
    // Invalidation: rebuilds now while someone listens, otherwise at the next read.
    void invalidate();
    void dispose();

    virtual int listenerCount() const = 0;
    virtual void removeListener(int id) = 0;

protected:
    virtual void performBuild(Ref &ref, bool refresh) = 0;
    virtual void clearListeners() = 0;
    virtual void onDispose() {}
    void listenersChanged();

    std::shared_ptr<Ref> ref_;

private:
    Container &owner_;
    ProviderKey key_;
    bool built_ = false;
    bool dirty_ = false;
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
        listeners_.push_back({id, std::make_shared<Listener>(std::move(fn))});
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
        for (auto &l : listeners_)
            *l.fn = nullptr;
        listeners_.clear();
    }

    std::optional<V> value_;
    std::exception_ptr buildError_;

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };

    void notify(const V *previous) {
        // Listeners may add or cancel subscriptions (a dependant rebuilds): walk a snapshot and skip
        // the ones cancelled meanwhile.
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(listeners_.size());
        for (auto &l : listeners_)
            snapshot.push_back(l.fn);
        const V current = *value_;
        for (auto &fn : snapshot) {
            if (*fn && !disposed())
                (*fn)(previous, current);
        }
    }

    static int nextId() {
        static int counter = 0;
        return ++counter;
    }

    std::vector<Entry> listeners_;
};

} // namespace voqa::state

#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/state/element.h"

namespace voqa::state {

// False once the build (or view model) that handed it out is superseded or disposed. Coroutines check
// it after every co_await before they touch state.
class AliveToken {
public:
    AliveToken() = default;
    explicit AliveToken(std::shared_ptr<const bool> flag) : m_flag(std::move(flag)) {}
    bool alive() const { return m_flag && *m_flag; }
    explicit operator bool() const { return alive(); }

private:
    std::shared_ptr<const bool> m_flag;
};

// A replacement of one provider's build inside one container (and the subtree scoped to it).
struct Override {
    ProviderKey key;
    std::function<std::shared_ptr<ElementBase>(Container &)> create;
};

// Holds every live provider element. One per module run; child containers override providers for a
// subtree and defer everything else to their parent.
class Container {
public:
    explicit Container(std::vector<Override> overrides = {}, Container *parent = nullptr);
    ~Container();
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;

    // The container of a QML engine's objects: a module run gives its engine its own, so two runs in one
    // process never see each other's. `object` may be the engine itself; none when its engine has none.
    static void attach(Container &container, QObject &engine);
    static Container *of(const QObject *object);

    // The container of objects outside any engine that has one (tests that drive view models without a
    // window set it).
    static Container *root();
    static void setRoot(Container *container);

    Container *parent() const { return m_parent; }

    template <typename P> typename P::Value read(const P &provider);
    template <typename P> auto notifier(const P &provider);
    // `onError` hears of builds that fail (they have no value for `onChange`).
    template <typename P>
    Subscription listen(const P &provider,
                        std::function<void(const typename P::Value *, const typename P::Value &)> onChange,
                        bool fireImmediately = false,
                        std::function<void(const std::exception_ptr &)> onError = nullptr);
    template <typename P> void invalidate(const P &provider);
    template <typename P> bool exists(const P &provider) const;

    // The element of `provider`, created (unbuilt) in the container that owns it.
    template <typename P> std::shared_ptr<ValueElement<typename P::Value>> element(const P &provider);

    // Disposes an auto-dispose element on a later turn if nobody listens to it by then.
    void scheduleDisposeCheck(const std::shared_ptr<ElementBase> &element);
    void removeElement(const ElementBase &element);
    std::size_t elementCount() const { return m_elements.size(); }
    // False once the container is being destroyed: for work that outlives the element that started it.
    AliveToken aliveToken() const { return AliveToken(m_alive); }

private:
    Container &ownerFor(const ProviderKey &key);
    const Container *findOwner(const ProviderKey &key) const;

    Container *m_parent;
    std::unordered_map<ProviderKey, std::shared_ptr<ElementBase>, ProviderKeyHash> m_elements;
    std::unordered_map<ProviderKey, Override, ProviderKeyHash> m_overrides;
    std::unique_ptr<QObject> m_context;
    // What an attached engine holds of this container; cleared when the container goes first.
    QPointer<QObject> m_engineHolder;
    bool m_destroying = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Handed to build functions and notifiers: what the current build of one element may do.
class Ref {
public:
    explicit Ref(ElementBase &element);
    ~Ref();
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;

    // Subscribes: this element rebuilds when `provider` changes.
    template <typename P> typename P::Value watch(const P &provider);
    // Subscribes to f(value): rebuilds only when that result changes by ==.
    template <typename P, typename F> auto select(const P &provider, F f);
    template <typename P> typename P::Value read(const P &provider);
    template <typename P> auto notifier(const P &provider);
    template <typename P>
    void listen(const P &provider,
                std::function<void(const typename P::Value *, const typename P::Value &)> onChange);
    template <typename P> void invalidate(const P &provider);
    template <typename P> bool exists(const P &provider) const;
    void invalidateSelf();
    void onDispose(std::function<void()> fn);

    AliveToken aliveToken() const { return AliveToken(m_alive); }
    bool alive() const { return *m_alive; }
    Container &container() const;

    // Ends this build: runs the dispose callbacks and drops its subscriptions.
    void retire();
    std::vector<std::weak_ptr<ElementBase>> dependencies() const { return m_dependencies; }

private:
    void checkAlive() const;
    ElementBase *m_element;
    std::shared_ptr<bool> m_alive;
    std::vector<Subscription> m_subscriptions;
    std::vector<std::weak_ptr<ElementBase>> m_dependencies;
    std::unordered_set<ProviderKey, ProviderKeyHash> m_watched;
    std::vector<std::function<void()>> m_disposers;
};

// ---- templates -------------------------------------------------------------------------------

template <typename P> std::shared_ptr<ValueElement<typename P::Value>> Container::element(const P &provider) {
    using E = ValueElement<typename P::Value>;
    Container &owner = ownerFor(provider.key());
    auto it = owner.m_elements.find(provider.key());
    if (it != owner.m_elements.end())
        return std::static_pointer_cast<E>(it->second);
    std::shared_ptr<ElementBase> created;
    auto ov = owner.m_overrides.find(provider.key());
    if (ov != owner.m_overrides.end())
        created = ov->second.create(owner);
    else
        created = provider.createElement(owner);
    owner.m_elements.emplace(provider.key(), created);
    return std::static_pointer_cast<E>(created);
}

template <typename P> typename P::Value Container::read(const P &provider) {
    auto e = element(provider);
    e->ensureBuilt();
    scheduleDisposeCheck(e);
    return e->value();
}

template <typename P> auto Container::notifier(const P &provider) {
    auto e = element(provider);
    e->ensureBuilt();
    scheduleDisposeCheck(e);
    return P::notifierOf(*e);
}

template <typename P>
Subscription
Container::listen(const P &provider,
                  std::function<void(const typename P::Value *, const typename P::Value &)> onChange,
                  bool fireImmediately, std::function<void(const std::exception_ptr &)> onError) {
    auto e = element(provider);
    e->ensureBuilt(); // the first build is not a change
    const int id = e->addListener(onChange, std::move(onError));
    Subscription sub(e, id);
    if (fireImmediately)
        onChange(nullptr, *e->sharedValue()); // held while the listener runs, whatever it sets
    return sub;
}

template <typename P> void Container::invalidate(const P &provider) {
    Container &owner = ownerFor(provider.key());
    auto it = owner.m_elements.find(provider.key());
    if (it != owner.m_elements.end())
        it->second->invalidate();
}

template <typename P> bool Container::exists(const P &provider) const {
    const Container *owner = findOwner(provider.key());
    return owner && owner->m_elements.count(provider.key()) > 0;
}

template <typename P> typename P::Value Ref::watch(const P &provider) {
    checkAlive();
    auto e = container().element(provider);
    e->ensureBuilt();
    if (m_watched.insert(provider.key()).second) {
        m_subscriptions.emplace_back(e, e->addDependant(m_element));
        m_dependencies.push_back(e);
    }
    return e->value();
}

template <typename P, typename F> auto Ref::select(const P &provider, F f) {
    checkAlive();
    using R = std::decay_t<decltype(f(std::declval<const typename P::Value &>()))>;
    auto e = container().element(provider);
    e->ensureBuilt();
    // Subscribed before the value is taken: a provider whose build failed throws here, and this
    // element must still rebuild when it recovers.
    auto last = std::make_shared<std::optional<R>>();
    m_subscriptions.emplace_back(e, e->addDependant(m_element, [last, f](const typename P::Value &next) {
        R now = f(next);
        if (*last && valuesEqual(**last, now))
            return false;
        *last = std::move(now);
        return true;
    }));
    m_dependencies.push_back(e);
    R current = f(e->value());
    *last = current;
    return current;
}

template <typename P> typename P::Value Ref::read(const P &provider) {
    checkAlive();
    return container().read(provider);
}

template <typename P> auto Ref::notifier(const P &provider) {
    checkAlive();
    return container().notifier(provider);
}

template <typename P>
void Ref::listen(const P &provider,
                 std::function<void(const typename P::Value *, const typename P::Value &)> onChange) {
    checkAlive();
    m_subscriptions.push_back(container().listen(provider, std::move(onChange)));
}

template <typename P> void Ref::invalidate(const P &provider) {
    checkAlive();
    container().invalidate(provider);
}

template <typename P> bool Ref::exists(const P &provider) const {
    return container().exists(provider);
}

} // namespace voqa::state

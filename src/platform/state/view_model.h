#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <unordered_set>

#include "platform/navigation/page_navigator.h"
#include "platform/state/alive_flag.h"
#include "platform/state/providers.h"

namespace voqa::state {

// A container made available to a QML subtree (for example a list item with its own overrides).
class Scope : public QObject {
    Q_OBJECT
public:
    explicit Scope(std::shared_ptr<Container> container, QObject *parent = nullptr)
        : QObject(parent), m_container(std::move(container)) {}
    // A child of the container its object belongs to (its engine's run), made when first asked for.
    explicit Scope(std::vector<Override> overrides, QObject *parent = nullptr)
        : QObject(parent), m_overrides(std::move(overrides)) {}
    Container &container() const;

private:
    mutable std::shared_ptr<Container> m_container;
    std::vector<Override> m_overrides;
};

// Base of the C++ side of a screen: a consumer of providers whose subscriptions live exactly as long
// as the QML item that owns it. Subclasses compute their properties in rebuild(), which runs when the
// item is complete and again whenever something it watches changes.
class ViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject *scope READ scope WRITE setScope NOTIFY scopeChanged)
public:
    explicit ViewModel(QObject *parent = nullptr);
    ~ViewModel() override;

    QObject *scope() const { return m_scope; }
    void setScope(QObject *scope);
    // Its scope's container; else the one it was given, its engine's, or the root one.
    Container &container() const;
    bool hasContainer() const;
    // For an object that knows its container before its engine knows it (a singleton as it is made).
    void useContainer(Container *container) { m_container = container; }

    // Starts watching; QML calls it when the item is complete, tests call it by hand. A view model of a
    // page stops for good when its page leaves the navigator, though its item may still be on screen
    // while it slides out: its subscriptions go (what only served it is disposed, its pending work is
    // dropped) and its alive tokens end.
    void start();
    bool pageLeft() const { return m_pageLeft; }
    bool started() const { return m_started; }
    AliveToken aliveToken() const { return m_alive.token(); }

    // The route of the page this view model's item belongs to, found once up the item tree (see
    // PageNavigator::of); unbound while there is none. A view model made outside any page is given its
    // route instead.
    navigation::PageNavigator page();
    void setPage(navigation::PageNavigator page) { m_page = std::move(page); }

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void scopeChanged();

protected:
    virtual void rebuild() {}
    // Ends the alive tokens before the subclass's members go, for a destructor whose teardown may run
    // callbacks of its own (a timer's, a player's).
    void endAlive() { m_alive.end(); }

    template <typename P> typename P::Value watch(const P &provider);
    // As watch(), without a copy of the value: a snapshot that stays as it was when the provider changes.
    template <typename P> std::shared_ptr<const typename P::Value> watchShared(const P &provider);
    template <typename P, typename F> auto select(const P &provider, F f);
    template <typename P> typename P::Value read(const P &provider) { return container().read(provider); }
    template <typename P> auto notifier(const P &provider) { return container().notifier(provider); }
    template <typename P>
    void listen(const P &provider,
                std::function<void(const typename P::Value *, const typename P::Value &)> onChange) {
        if (!m_pageLeft)
            m_subscriptions.push_back(container().listen(provider, std::move(onChange)));
    }
    // The view model's own input (a URL, an id) changed, so it may watch other providers now: the
    // next rebuild starts without subscriptions and subscribes again to what it watches then. Runs
    // through the ordinary rebuild request, so a change during a rebuild is taken up after it.
    void inputChanged();

private:
    // Identity of one `select` subscription: the provider's key and the selector.
    struct Selection {
        ProviderKey key;
        std::type_index selectorType;
        const void *selectorAddress;
        bool operator==(const Selection &) const = default;
    };
    struct SelectionHash {
        std::size_t operator()(const Selection &s) const {
            return s.key.hash() ^ (s.selectorType.hash_code() * 131u) ^
                   std::hash<const void *>()(s.selectorAddress);
        }
    };
    template <typename F> static const void *selectorAddress(const F &f) {
        if constexpr (std::is_pointer_v<F>)
            return reinterpret_cast<const void *>(f);
        else
            return nullptr;
    }

    void requestRebuild();
    // Finds the page this view model belongs to and follows it; a page's item is known as such only
    // once the page is made, so a view model made with its page looks again on the next turn.
    void followPage(bool lookAgainLater);
    void stopWithPage();
    // Asks for a rebuild unless this view model is gone by then.
    std::function<void()> rebuildRequester() {
        return [this, alive = aliveToken()] {
            if (alive)
                requestRebuild();
        };
    }

    QPointer<QObject> m_scope;
    Container *m_container = nullptr;
    navigation::PageNavigator m_page;
    bool m_started = false;
    bool m_pageLeft = false;
    bool m_rebuilding = false;
    bool m_rebuildAgain = false;
    bool m_resubscribe = false;
    AliveFlag m_alive;
    std::vector<Subscription> m_subscriptions;
    // Keyed by the provider itself, never by a bare hash: two family members whose hashes collide
    // are two subscriptions.
    std::unordered_set<ProviderKey, ProviderKeyHash> m_watched;
    std::unordered_set<Selection, SelectionHash> m_selected;
};

// Both subscribe before they take the value: a provider whose build failed throws then, and the page
// must still rebuild when it fails again or recovers.
template <typename P> typename P::Value ViewModel::watch(const P &provider) {
    return *watchShared(provider);
}

template <typename P> std::shared_ptr<const typename P::Value> ViewModel::watchShared(const P &provider) {
    auto e = container().element(provider);
    e->ensureBuilt();
    if (!m_pageLeft && m_watched.insert(provider.key()).second) {
        auto again = rebuildRequester();
        m_subscriptions.emplace_back(e, e->addListener([again](const auto *, const auto &) { again(); },
                                                       [again](const std::exception_ptr &) { again(); }));
    }
    return e->sharedValue();
}

template <typename P, typename F> auto ViewModel::select(const P &provider, F f) {
    using R = std::decay_t<decltype(f(std::declval<const typename P::Value &>()))>;
    auto e = container().element(provider);
    e->ensureBuilt();
    // One subscription per provider and selector: each lambda has its own type, function pointers
    // are told apart by address.
    if (!m_pageLeft &&
        m_selected.insert(Selection{provider.key(), std::type_index(typeid(F)), selectorAddress(f)}).second) {
        auto again = rebuildRequester();
        auto last = std::make_shared<std::optional<R>>();
        m_subscriptions.emplace_back(e, e->addListener(
                                            [again, last, f](const auto *, const auto &next) {
                                                R now = f(next);
                                                if (*last && valuesEqual(**last, now))
                                                    return;
                                                *last = std::move(now);
                                                again();
                                            },
                                            [again, last](const std::exception_ptr &) {
                                                last->reset();
                                                again();
                                            }));
        R current = f(e->value());
        *last = current;
        return current;
    }
    return f(e->value());
}

} // namespace voqa::state

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <memory>
#include <typeinfo>
#include <unordered_set>

#include "platform/state/providers.h"

namespace voqa::state {

// A container made available to a QML subtree (for example a list item with its own overrides).
class Scope : public QObject {
    Q_OBJECT
public:
    explicit Scope(std::shared_ptr<Container> container, QObject *parent = nullptr)
        : QObject(parent), m_container(std::move(container)) {}
    Container &container() const { return *m_container; }

private:
    std::shared_ptr<Container> m_container;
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
    Container &container() const;

    // Starts watching; QML calls it when the item is complete, tests call it by hand.
    void start();
    bool started() const { return m_started; }
    AliveToken aliveToken() const { return AliveToken(m_alive); }

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void scopeChanged();

protected:
    virtual void rebuild() {}

    template <typename P> typename P::Value watch(const P &provider);
    template <typename P, typename F> auto select(const P &provider, F f);
    template <typename P> typename P::Value read(const P &provider) { return container().read(provider); }
    template <typename P> auto notifier(const P &provider) { return container().notifier(provider); }
    template <typename P>
    void listen(const P &provider,
                std::function<void(const typename P::Value *, const typename P::Value &)> onChange) {
        m_subscriptions.push_back(container().listen(provider, std::move(onChange)));
    }
    // Drops every subscription (for example when the scope changes).
    void unsubscribeAll();

private:
    void requestRebuild();

    QPointer<QObject> m_scope;
    bool m_started = false;
    bool m_rebuilding = false;
    bool m_rebuildAgain = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<Subscription> m_subscriptions;
    std::unordered_set<std::size_t> m_watched;
};

template <typename P> typename P::Value ViewModel::watch(const P &provider) {
    auto e = container().element(provider);
    e->ensureBuilt();
    if (m_watched.insert(provider.key().hash()).second) {
        std::weak_ptr<bool> alive = m_alive;
        m_subscriptions.emplace_back(e, e->addListener([this, alive](const auto *, const auto &) {
            if (auto a = alive.lock(); a && *a)
                requestRebuild();
        }));
    }
    return e->value();
}

template <typename P, typename F> auto ViewModel::select(const P &provider, F f) {
    using R = std::decay_t<decltype(f(std::declval<const typename P::Value &>()))>;
    auto e = container().element(provider);
    R current = f(e->value());
    // One subscription per provider and call site (each lambda has its own type).
    const std::size_t tag = provider.key().hash() * 131u + typeid(F).hash_code();
    if (m_watched.insert(tag).second) {
        std::weak_ptr<bool> alive = m_alive;
        auto last = std::make_shared<R>(current);
        m_subscriptions.emplace_back(e, e->addListener([this, alive, last, f](const auto *, const auto &next) {
            R now = f(next);
            if (valuesEqual(*last, now))
                return;
            *last = std::move(now);
            if (auto a = alive.lock(); a && *a)
                requestRebuild();
        }));
    }
    return current;
}

} // namespace voqa::state

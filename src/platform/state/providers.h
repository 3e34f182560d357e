#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/state/async_value.h"
#include "platform/state/container.h"
#include "platform/state/notifier.h"

namespace voqa::state {

// ---- elements --------------------------------------------------------------------------------

template <typename T> class ProviderElement : public ValueElement<T> {
public:
    ProviderElement(Container &owner, ProviderKey key, std::function<T(Ref &)> build)
        : ValueElement<T>(owner, std::move(key)), m_build(std::move(build)) {}

protected:
    void performBuild(Ref &ref, bool) override {
        try {
            this->setValue(m_build(ref));
        } catch (...) {
            this->setBuildError(std::current_exception());
        }
    }

private:
    std::function<T(Ref &)> m_build;
};

// Runs an asynchronous build and hands its outcome to `deliver` unless the build was superseded.
template <typename T>
QCoro::Task<> runAsyncBuild(std::shared_ptr<Ref> ref, std::function<QCoro::Task<T>()> start,
                            std::function<void(AsyncValue<T>)> deliver) {
    std::optional<T> result;
    std::exception_ptr error;
    try {
        result.emplace(co_await start());
    } catch (...) {
        error = std::current_exception();
    }
    if (!ref->alive())
        co_return;
    deliver(result ? AsyncValue<T>::data(std::move(*result)) : AsyncValue<T>::error(error));
}

template <typename T> class FutureElement : public ValueElement<AsyncValue<T>> {
public:
    FutureElement(Container &owner, ProviderKey key, std::function<QCoro::Task<T>(Ref &)> build)
        : ValueElement<AsyncValue<T>>(owner, std::move(key)), m_build(std::move(build)) {}

protected:
    void performBuild(Ref &ref, bool refresh) override {
        this->setValue(this->m_value ? AsyncValue<T>::loadingFrom(*this->m_value, refresh)
                                     : AsyncValue<T>::loading());
        auto build = m_build;
        auto owned = this->m_ref;
        std::weak_ptr<ElementBase> weak = this->weak_from_this();
        auto self = this;
        runAsyncBuild<T>(
            owned, [build, &ref] { return build(ref); },
            [weak, self](AsyncValue<T> v) {
                if (!weak.expired())
                    self->setValue(std::move(v));
            });
    }

private:
    std::function<QCoro::Task<T>(Ref &)> m_build;
};

template <typename N> class NotifierElement : public ValueElement<typename N::State> {
public:
    NotifierElement(Container &owner, ProviderKey key, std::function<std::shared_ptr<N>()> make)
        : ValueElement<typename N::State>(owner, std::move(key)), m_make(std::move(make)) {}
    std::shared_ptr<N> notifier() const { return m_notifier; }

protected:
    void performBuild(Ref &ref, bool) override {
        try {
            if (!m_notifier)
                m_notifier = m_make();
            m_notifier->m_element = this;
            m_notifier->m_ref = &ref;
            this->setValue(m_notifier->build());
        } catch (...) {
            this->setBuildError(std::current_exception());
        }
    }
    void onDispose() override {
        if (m_notifier) {
            m_notifier->m_element = nullptr;
            m_notifier->m_ref = nullptr;
        }
    }

private:
    std::function<std::shared_ptr<N>()> m_make;
    std::shared_ptr<N> m_notifier;
};

template <typename N> class AsyncNotifierElement : public ValueElement<typename N::State> {
public:
    using T = typename N::Value;
    AsyncNotifierElement(Container &owner, ProviderKey key, std::function<std::shared_ptr<N>()> make)
        : ValueElement<typename N::State>(owner, std::move(key)), m_make(std::move(make)) {}
    std::shared_ptr<N> notifier() const { return m_notifier; }

protected:
    void performBuild(Ref &ref, bool refresh) override {
        if (!m_notifier) {
            try {
                m_notifier = m_make();
            } catch (...) {
                this->setValue(AsyncValue<T>::error(std::current_exception()));
                return;
            }
        }
        m_notifier->m_element = this;
        m_notifier->m_ref = &ref;
        this->setValue(this->m_value ? AsyncValue<T>::loadingFrom(*this->m_value, refresh)
                                     : AsyncValue<T>::loading());
        auto n = m_notifier;
        std::weak_ptr<ElementBase> weak = this->weak_from_this();
        auto self = this;
        runAsyncBuild<T>(
            this->m_ref, [n] { return n->build(); },
            [weak, self](AsyncValue<T> v) {
                if (!weak.expired())
                    self->setValue(std::move(v));
            });
    }
    void onDispose() override {
        if (m_notifier) {
            m_notifier->m_element = nullptr;
            m_notifier->m_ref = nullptr;
        }
    }

private:
    std::function<std::shared_ptr<N>()> m_make;
    std::shared_ptr<N> m_notifier;
};

// ---- providers -------------------------------------------------------------------------------

inline std::shared_ptr<const ProviderOrigin> makeOrigin(std::string name, Lifetime lifetime) {
    return std::make_shared<const ProviderOrigin>(ProviderOrigin{std::move(name), lifetime});
}
inline ProviderKey plainKey(std::shared_ptr<const ProviderOrigin> origin) {
    ProviderKey key;
    key.origin = std::move(origin);
    return key;
}

// A value built from other providers.
template <typename T> class Provider {
public:
    using Value = T;
    using Build = std::function<T(Ref &)>;

    Provider(std::string name, Lifetime lifetime, Build build)
        : Provider(plainKey(makeOrigin(std::move(name), lifetime)), std::move(build)) {}
    Provider(ProviderKey key, Build build) : m_key(std::move(key)), m_build(std::move(build)) {}

    const ProviderKey &key() const { return m_key; }
    const std::string &name() const { return m_key.name(); }
    std::shared_ptr<ElementBase> createElement(Container &owner) const {
        return std::make_shared<ProviderElement<T>>(owner, m_key, m_build);
    }
    Override overrideWith(Build build) const {
        auto key = m_key;
        return {m_key, [key, build](Container &c) -> std::shared_ptr<ElementBase> {
                    return std::make_shared<ProviderElement<T>>(c, key, build);
                }};
    }
    Override overrideWithValue(T value) const {
        return overrideWith([value](Ref &) { return value; });
    }

private:
    ProviderKey m_key;
    Build m_build;
};

// A value produced by a coroutine, seen as an AsyncValue.
template <typename T> class FutureProvider {
public:
    using Value = AsyncValue<T>;
    using Build = std::function<QCoro::Task<T>(Ref &)>;

    FutureProvider(std::string name, Lifetime lifetime, Build build)
        : FutureProvider(plainKey(makeOrigin(std::move(name), lifetime)), std::move(build)) {}
    FutureProvider(ProviderKey key, Build build) : m_key(std::move(key)), m_build(std::move(build)) {}

    const ProviderKey &key() const { return m_key; }
    const std::string &name() const { return m_key.name(); }
    std::shared_ptr<ElementBase> createElement(Container &owner) const {
        return std::make_shared<FutureElement<T>>(owner, m_key, m_build);
    }
    Override overrideWith(Build build) const {
        auto key = m_key;
        return {m_key, [key, build](Container &c) -> std::shared_ptr<ElementBase> {
                    return std::make_shared<FutureElement<T>>(c, key, build);
                }};
    }

private:
    ProviderKey m_key;
    Build m_build;
};

// A notifier (synchronous or asynchronous, by its base class) and its state.
template <typename N> class NotifierProvider {
public:
    static constexpr bool isAsync = std::is_base_of_v<AsyncNotifierTag, N>;
    using Value = typename N::State;
    using Element = std::conditional_t<isAsync, AsyncNotifierElement<N>, NotifierElement<N>>;
    using Make = std::function<std::shared_ptr<N>()>;

    NotifierProvider(
        std::string name, Lifetime lifetime, Make make = [] { return std::make_shared<N>(); })
        : NotifierProvider(plainKey(makeOrigin(std::move(name), lifetime)), std::move(make)) {}
    NotifierProvider(ProviderKey key, Make make) : m_key(std::move(key)), m_make(std::move(make)) {}

    const ProviderKey &key() const { return m_key; }
    const std::string &name() const { return m_key.name(); }
    std::shared_ptr<ElementBase> createElement(Container &owner) const {
        return std::make_shared<Element>(owner, m_key, m_make);
    }
    Override overrideWith(Make make) const {
        auto key = m_key;
        return {m_key, [key, make](Container &c) -> std::shared_ptr<ElementBase> {
                    return std::make_shared<Element>(c, key, make);
                }};
    }
    static std::shared_ptr<N> notifierOf(ValueElement<Value> &element) {
        return static_cast<Element &>(element).notifier();
    }

private:
    ProviderKey m_key;
    Make m_make;
};

template <typename N> using AsyncNotifierProvider = NotifierProvider<N>;

// ---- families --------------------------------------------------------------------------------

// Providers keyed by a value (Arg needs == and std::hash); each argument is its own element.
template <typename Arg, typename P> class Family {
public:
    using Make = std::function<P(ProviderKey, const Arg &)>;
    Family(std::string name, Lifetime lifetime, Make make)
        : m_origin(makeOrigin(std::move(name), lifetime)), m_make(std::move(make)) {}
    P operator()(const Arg &arg) const { return m_make(memberKey(m_origin, arg), arg); }
    const std::string &name() const { return m_origin->name; }

private:
    std::shared_ptr<const ProviderOrigin> m_origin;
    Make m_make;
};

// The three family kinds, declared like single providers:
//     inline const state::FutureProviderFamily<T, Arg> xProvider("xProvider", state::Lifetime::..., build);
template <typename T, typename Arg> class ProviderFamily : public Family<Arg, Provider<T>> {
public:
    using Build = std::function<T(Ref &, const Arg &)>;
    ProviderFamily(std::string name, Lifetime lifetime, Build build)
        : Family<Arg, Provider<T>>(std::move(name), lifetime, [build](ProviderKey key, const Arg &arg) {
              return Provider<T>(std::move(key), [build, arg](Ref &ref) { return build(ref, arg); });
          }) {}
};

template <typename T, typename Arg> class FutureProviderFamily : public Family<Arg, FutureProvider<T>> {
public:
    using Build = std::function<QCoro::Task<T>(Ref &, const Arg &)>;
    FutureProviderFamily(std::string name, Lifetime lifetime, Build build)
        : Family<Arg, FutureProvider<T>>(std::move(name), lifetime, [build](ProviderKey key, const Arg &arg) {
              return FutureProvider<T>(std::move(key), [build, arg](Ref &ref) { return build(ref, arg); });
          }) {}
};

// The notifier is constructed with the argument: N(const Arg&).
template <typename N, typename Arg> class NotifierProviderFamily : public Family<Arg, NotifierProvider<N>> {
public:
    NotifierProviderFamily(std::string name, Lifetime lifetime)
        : Family<Arg, NotifierProvider<N>>(std::move(name), lifetime, [](ProviderKey key, const Arg &arg) {
              return NotifierProvider<N>(std::move(key), [arg] { return std::make_shared<N>(arg); });
          }) {}
};

} // namespace voqa::state

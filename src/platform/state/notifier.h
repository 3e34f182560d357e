#pragma once

#include <QCoro/QCoroTask>

#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace voqa::state {

template <typename T> class NotifierElement;
template <typename T> class AsyncNotifierElement;

// Base of notifiers whose state is built synchronously. A notifier instance lives as long as its
// element: a rebuild calls build() again on the same instance.
template <typename T> class Notifier {
public:
    using State = T;
    virtual ~Notifier() = default;
    virtual T build() = 0;

    // False once the provider is disposed; methods called after that change nothing.
    bool mounted() const { return m_element != nullptr; }
    const T &state() const {
        if (!m_element)
            throw StateError("notifier used after its provider was disposed");
        return m_element->value();
    }

protected:
    void setState(T next) {
        if (m_element)
            m_element->setValue(std::move(next));
    }
    Ref &ref() const {
        if (!m_ref)
            throw StateError("notifier used after its provider was disposed");
        return *m_ref;
    }

private:
    template <typename> friend class NotifierElement;
    ValueElement<T> *m_element = nullptr;
    Ref *m_ref = nullptr;
};

struct AsyncNotifierTag {};

// Base of notifiers whose state is built by a coroutine; the state is an AsyncValue.
template <typename T> class AsyncNotifier : public AsyncNotifierTag {
public:
    using Value = T;
    using State = AsyncValue<T>;
    virtual ~AsyncNotifier() = default;
    virtual QCoro::Task<T> build() = 0;

    bool mounted() const { return m_element != nullptr; }
    const State &state() const {
        if (!m_element)
            throw StateError("notifier used after its provider was disposed");
        return m_element->value();
    }

protected:
    void setState(State next) {
        if (m_element)
            m_element->setValue(std::move(next));
    }
    Ref &ref() const {
        if (!m_ref)
            throw StateError("notifier used after its provider was disposed");
        return *m_ref;
    }
    // Alive token of the current build; a coroutine started by a method checks it after co_await.
    AliveToken aliveToken() const { return m_ref ? m_ref->aliveToken() : AliveToken(); }

private:
    template <typename> friend class AsyncNotifierElement;
    ValueElement<State> *m_element = nullptr;
    Ref *m_ref = nullptr;
};

} // namespace voqa::state

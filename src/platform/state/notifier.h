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
    bool mounted() const { return element_ != nullptr; }
    const T &state() const {
        if (!element_)
            throw StateError("notifier used after its provider was disposed");
        return element_->value();
    }

protected:
    void setState(T next) {
        if (element_)
            element_->setValue(std::move(next));
    }
    Ref &ref() const {
        if (!ref_)
            throw StateError("notifier used after its provider was disposed");
        return *ref_;
    }

private:
    template <typename> friend class NotifierElement;
    ValueElement<T> *element_ = nullptr;
    Ref *ref_ = nullptr;
};

struct AsyncNotifierTag {};

// Base of notifiers whose state is built by a coroutine; the state is an AsyncValue.
template <typename T> class AsyncNotifier : public AsyncNotifierTag {
public:
    using Value = T;
    using State = AsyncValue<T>;
    virtual ~AsyncNotifier() = default;
    virtual QCoro::Task<T> build() = 0;

    bool mounted() const { return element_ != nullptr; }
    const State &state() const {
        if (!element_)
            throw StateError("notifier used after its provider was disposed");
        return element_->value();
    }

protected:
    void setState(State next) {
        if (element_)
            element_->setValue(std::move(next));
    }
    Ref &ref() const {
        if (!ref_)
            throw StateError("notifier used after its provider was disposed");
        return *ref_;
    }
    // Alive token of the current build; a coroutine started by a method checks it after co_await.
    AliveToken aliveToken() const { return ref_ ? ref_->aliveToken() : AliveToken(); }

private:
    template <typename> friend class AsyncNotifierElement;
    ValueElement<State> *element_ = nullptr;
    Ref *ref_ = nullptr;
};

} // namespace voqa::state

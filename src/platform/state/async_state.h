#pragma once

#include <QObject>

#include "platform/state/async_value.h"

namespace voqa::state {

// What a page shows for an asynchronous value, as QML sees it (AsyncState.Loading, ...). The value
// itself reaches QML through the view model's own typed properties. A namespace, not a class, so QML
// tooling reads it as a holder of enums rather than as a value type.
namespace AsyncState {
Q_NAMESPACE

enum Value {
    // A first load, or a reload after a watched input changed: nothing to show yet.
    Loading,
    Data,
    Error,
    // Loading again after an invalidation while the previous data stays on screen.
    Refreshing,
};
Q_ENUM_NS(Value)

template <typename T> Value of(const AsyncValue<T> &value) {
    using Kind = typename AsyncValue<T>::Kind;
    switch (value.kind()) {
    case Kind::Loading:
        return Loading;
    case Kind::Error:
        return Error;
    case Kind::Data:
        return value.isRefreshing() ? Refreshing : Data;
    }
    return Loading;
}

// For screens that show their loading view on every load, a refresh too.
enum class Refresh { KeepsData, ShowsLoading };

template <typename T> Value of(const AsyncValue<T> &value, Refresh refresh) {
    if (refresh == Refresh::KeepsData || !value.isLoading())
        return of(value);
    return Loading;
}

// The value a page shows beside of(value): the data while Data or Refreshing, otherwise none.
template <typename T> const T *shownValue(const AsyncValue<T> &value) {
    const Value state = of(value);
    return state == Data || state == Refreshing ? value.valueOrNull() : nullptr;
}
// The pointer would outlive a temporary.
template <typename T> const T *shownValue(const AsyncValue<T> &&) = delete;

} // namespace AsyncState

} // namespace voqa::state

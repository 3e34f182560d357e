#pragma once

#include <concepts>
#include <memory>

namespace voqa::state {

// Equality used to skip notifications: `==` where the type has it, pointer identity for shared
// pointers to objects without one, and "always different" otherwise.
template <typename T> bool valuesEqual(const T &a, const T &b) {
    if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false;
}

template <typename T> bool valuesEqual(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b) {
    return a.get() == b.get();
}

} // namespace voqa::state

#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/state/value_equality.h"

namespace voqa::state {

// Text of an exception as its own what() gives it (or a fixed text for foreign objects).
std::string exceptionText(const std::exception_ptr &error);

// Three-state asynchronous value. A reload or refresh keeps the previous value (or error) so screens can
// keep showing it while the new one loads.
template <typename T> class AsyncValue {
public:
    enum class Kind { Loading, Data, Error };

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.m_loading = false;
        v.m_value = std::move(value);
        return v;
    }
    static AsyncValue error(std::exception_ptr error) {
        AsyncValue v;
        v.m_loading = false;
        v.m_error = std::move(error);
        return v;
    }

    // A loading state that keeps what `previous` held; `refresh` marks an invalidation (data stays on
    // screen), otherwise it is a reload after a dependency changed.
    static AsyncValue loadingFrom(const AsyncValue &previous, bool refresh) {
        AsyncValue v = previous;
        v.m_loading = true;
        v.m_refreshing = refresh && (previous.m_value || previous.m_error);
        v.m_reloading = !refresh && (previous.m_value || previous.m_error);
        return v;
    }

    bool isLoading() const { return m_loading; }
    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return m_error != nullptr; }
    bool isRefreshing() const { return m_loading && m_refreshing; }
    bool isReloading() const { return m_loading && m_reloading; }

    // What a screen renders: a refresh keeps showing the old data or error, a reload and a first load
    // show loading.
    Kind kind() const {
        if (m_loading && !m_refreshing)
            return Kind::Loading;
        if (m_error)
            return Kind::Error;
        if (m_value)
            return Kind::Data;
        return Kind::Loading;
    }

    const T *valueOrNull() const { return m_value ? &*m_value : nullptr; }
    // The value; throws the error when there is one, and std::logic_error while only loading.
    const T &requireValue() const {
        if (m_error && !m_loading)
            std::rethrow_exception(m_error);
        if (!m_value)
            throw std::logic_error("AsyncValue has no value");
        return *m_value;
    }
    const std::exception_ptr &error() const { return m_error; }
    std::string errorText() const { return m_error ? exceptionText(m_error) : std::string(); }

    bool operator==(const AsyncValue &other) const {
        if (m_loading != other.m_loading || m_refreshing != other.m_refreshing ||
            m_reloading != other.m_reloading || m_error != other.m_error ||
            m_value.has_value() != other.m_value.has_value())
            return false;
        return !m_value || valuesEqual(*m_value, *other.m_value);
    }

private:
    AsyncValue() = default;
    bool m_loading = true;
    bool m_refreshing = false;
    bool m_reloading = false;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace voqa::state

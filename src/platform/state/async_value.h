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
        v.loading_ = false;
        v.value_ = std::move(value);
        return v;
    }
    static AsyncValue error(std::exception_ptr error) {
        AsyncValue v;
        v.loading_ = false;
        v.error_ = std::move(error);
        return v;
    }

    // A loading state that keeps what `previous` held; `refresh` marks an invalidation (data stays on
    // screen), otherwise it is a reload after a dependency changed.
    static AsyncValue loadingFrom(const AsyncValue &previous, bool refresh) {
        AsyncValue v = previous;
        v.loading_ = true;
        v.refreshing_ = refresh && (previous.value_ || previous.error_);
        v.reloading_ = !refresh && (previous.value_ || previous.error_);
        return v;
    }

    bool isLoading() const { return loading_; }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return error_ != nullptr; }
    bool isRefreshing() const { return loading_ && refreshing_; }
    bool isReloading() const { return loading_ && reloading_; }

    // What a screen renders: a refresh keeps showing the old data or error, a reload and a first load
    // show loading.
    Kind kind() const {
        if (loading_ && !refreshing_)
            return Kind::Loading;
        if (error_)
            return Kind::Error;
        if (value_)
            return Kind::Data;
        return Kind::Loading;
    }

    const T *valueOrNull() const { return value_ ? &*value_ : nullptr; }
    // The value; throws the error when there is one, and std::logic_error while only loading.
    const T &requireValue() const {
        if (error_ && !loading_)
            std::rethrow_exception(error_);
        if (!value_)
            throw std::logic_error("AsyncValue has no value");
        return *value_;
    }
    const std::exception_ptr &error() const { return error_; }
    std::string errorText() const { return error_ ? exceptionText(error_) : std::string(); }

    bool operator==(const AsyncValue &other) const {
        if (loading_ != other.loading_ || refreshing_ != other.refreshing_ ||
            reloading_ != other.reloading_ || error_ != other.error_ ||
            value_.has_value() != other.value_.has_value())
            return false;
        return !value_ || valuesEqual(*value_, *other.value_);
    }

private:
    AsyncValue() = default;
    bool loading_ = true;
    bool refreshing_ = false;
    bool reloading_ = false;
    std::optional<T> value_;
    std::exception_ptr error_;
};

} // namespace voqa::state

#pragma once

#include <QVariant>
#include <coroutine>
#include <optional>

namespace voqa::navigation {

// The result a pushed route completes with, awaited by whoever pushed it. The waiting coroutine is
// resumed on a later event-loop turn, never inside the navigator call that removed the route.
class RouteResult {
public:
    // Awaits a result that the awaiting frame keeps alive. A plain pointer on purpose: GCC 12 may
    // destroy an awaiter temporary twice, which must stay harmless.
    struct Awaiter {
        RouteResult *result;

        bool await_ready() const noexcept { return result->isComplete(); }
        void await_suspend(std::coroutine_handle<> waiter) const { result->m_waiter = waiter; }
        QVariant await_resume() const { return *result->m_value; }
    };

    // Only the first completion counts.
    void complete(QVariant value);
    bool isComplete() const { return m_value.has_value(); }

private:
    std::optional<QVariant> m_value;
    std::coroutine_handle<> m_waiter;
};

} // namespace voqa::navigation

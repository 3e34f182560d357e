#pragma once

// Work that grows with the size of an answer (decoding, grouping) runs on a worker thread, so the UI
// thread keeps drawing frames while a large list is read.

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace voqa::api {

// Runs `work` on Qt's global thread pool and resumes the caller on its own thread with the result, or
// rethrows there what `work` threw. `work` owns what it reads: nothing it touches is shared with the
// caller's thread meanwhile.
template <class Work> QCoro::Task<std::invoke_result_t<Work &>> runOffThread(Work work) {
    using T = std::invoke_result_t<Work &>;
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    // The result travels in a shared holder: a future hands out copies of its result, and the value may
    // be a whole list.
    QFuture<std::shared_ptr<Outcome>> future = QtConcurrent::run([work = std::move(work)]() mutable {
        auto outcome = std::make_shared<Outcome>();
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        return outcome;
    });
    const std::shared_ptr<Outcome> outcome = co_await future;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

} // namespace voqa::api

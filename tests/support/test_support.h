#pragma once

#include <QBuffer>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace voqa::test {

// The bytes of `image` in an image file format ("PNG", "JPEG"; quality -1 is the format's default).
inline QByteArray encodedImage(const QImage &image, const char *format = "PNG", int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

constexpr std::chrono::milliseconds kAwaitLimit = std::chrono::seconds(10);

// What `await` gives back: whether a task without a value finished, or the value of one that has one
// (empty when it did not finish in time).
template <typename T> using Awaited = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

// Runs the event loop until the task finishes or the time is up. An exception the task throws is
// rethrown here; a time-out is an empty result, which the caller must check.
template <typename T>
[[nodiscard]] Awaited<T> await(QCoro::Task<T> task, std::chrono::milliseconds limit = kAwaitLimit) {
    std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done) {
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (error)
        std::rethrow_exception(error);
    if constexpr (std::is_void_v<T>)
        return done;
    else
        return result;
}

struct TimedOut : std::runtime_error {
    TimedOut() : std::runtime_error("no answer in time") {}
};

// The task's value; a time-out throws TimedOut, which fails the test that called it.
template <typename T> T awaitResult(QCoro::Task<T> task, std::chrono::milliseconds limit = kAwaitLimit) {
    auto outcome = await(std::move(task), limit);
    if (!outcome)
        throw TimedOut();
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome);
}

// Awaits `task` on its own while the test goes on: `outcome` becomes empty text once it finishes, or the
// text of the E it throws.
template <typename E, typename T>
QCoro::Task<> recordOutcome(QCoro::Task<T> task, std::optional<std::string> &outcome) {
    try {
        co_await std::move(task);
        outcome = "";
    } catch (const E &error) {
        outcome = error.what();
    }
}

// Lets queued events (deferred disposals, queued signals) run.
inline void settle(int turns = 3) {
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace voqa::test

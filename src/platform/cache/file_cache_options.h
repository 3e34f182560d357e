#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace voqa::cache {

// How a file cache is set up.
struct FileCacheOptions {
    static constexpr qint64 kMaxSize = 500LL * 1024 * 1024;

    QString directory{}; // empty: FileCache::defaultDirectory()
    std::chrono::milliseconds stalePeriod = std::chrono::hours(24 * 30);
    std::chrono::milliseconds transferTimeout = std::chrono::seconds(30); // without any data
    qint64 maxSize = kMaxSize;                                            // bytes of stored files
    std::function<qint64()> now{}; // ms since the epoch; called on the cache's own thread
};

} // namespace voqa::cache

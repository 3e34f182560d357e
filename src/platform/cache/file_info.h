#pragma once

#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace voqa::cache {

// What the cache knows about one downloaded URL.
struct FileInfo {
    QString originalUrl;
    QString file; // absolute path of the local copy
    qint64 size = 0;
    QDateTime validTill;

    bool operator==(const FileInfo &) const = default;
};

// Raised when a look-up cannot read the index or a download cannot be completed.
class FileCacheError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace voqa::cache

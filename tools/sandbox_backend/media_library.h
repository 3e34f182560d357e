#pragma once

#include "http_exchange.h"

#include <QHash>
#include <QString>

#include <optional>

namespace voqa::sandbox {

// Serves the files of one folder (on disk or in the resources) by bare file name, with byte ranges,
// since GStreamer seeks in HTTP videos through Range requests.
class MediaLibrary {
public:
    explicit MediaLibrary(QString dir);

    const QString &dir() const { return m_dir; }
    // Answers GET and HEAD for the file called `name`; 404 for names outside the folder.
    Response serve(const QString &name, const Request &request);
    // The content type for a file name, or empty when the backend does not serve that kind.
    static QByteArray contentTypeFor(const QString &name);

private:
    const QByteArray *load(const QString &name);

    QString m_dir;
    QHash<QString, QByteArray> m_files;
};

struct ByteRange {
    qint64 first = 0;
    qint64 last = 0; // inclusive
};

// Reads a "Range" header against a body of `size` bytes. nullopt: serve the whole body (no header, a
// form we do not handle such as several ranges, or bad syntax). A range with first > last marks an
// unsatisfiable request.
std::optional<ByteRange> parseRange(const QByteArray &header, qint64 size);

} // namespace voqa::sandbox

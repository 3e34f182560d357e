/*
 * Serves files from one folder by bare name. Each file is read whole on first request and kept in
 * memory for later ones. serve resolves the name through load, then applies any Range header read
 * by parseRange. It answers 200 for the whole file, 206 for a slice, or 416 when the range starts
 * past the end.
 */
#include "media_library.h"

#include <QFile>
#include <QRegularExpression>

namespace voqa::sandbox {

namespace {

Response notFound() {
    return Response::json(404, R"({"success":false,"error_message":"Not found"})");
}

std::optional<qint64> parseOffset(const QByteArray &text) {
    if (text.isEmpty())
        return std::nullopt;
    // Only digits pass, so signs and blanks are refused before toLongLong. A value too large for
    // qint64 fails there and also gives nullopt.
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

MediaLibrary::MediaLibrary(QString dir) : m_dir(std::move(dir)) {}

QByteArray MediaLibrary::contentTypeFor(const QString &name) {
    static const QList<QPair<QString, QByteArray>> types = {
        {".mp4", "video/mp4"},  {".png", "image/png"},     {".jpg", "image/jpeg"},
        {".mp3", "audio/mpeg"}, {".svg", "image/svg+xml"},
    };
    for (const auto &[suffix, type] : types)
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return type;
    return {};
}

const QByteArray *MediaLibrary::load(const QString &name) {
    // Bare file names only: no separators, no leading dot, so nothing outside the folder is reachable.
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    // The name must also map to a served content type, so "notes.txt" is refused even when the
    // file exists.
    if (!safeName.match(name).hasMatch() || name.contains(QStringLiteral("..")) ||
        contentTypeFor(name).isEmpty())
        return nullptr;
    if (auto it = m_files.constFind(name); it != m_files.constEnd())
        return &it.value();
    QFile file(m_dir + QLatin1Char('/') + name);
    // A failed open is not cached, so a file that appears later is found on a later request.
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The pointer refers into m_files and stays valid only until the next insertion.
    return &m_files.insert(name, file.readAll()).value();
}

Response MediaLibrary::serve(const QString &name, const Request &request) {
    const QByteArray *data = load(name);
    if (!data)
        return notFound();
    const qint64 size = data->size();
    Response r;
    r.contentType = contentTypeFor(name);
    r.omitBody = request.method == "HEAD";
    r.headers.emplaceBack("Accept-Ranges", "bytes");
    const auto range = parseRange(request.header("Range"), size);
    if (!range) {
        r.body = *data;
        return r;
    }
    if (range->first > range->last) {
        Response refused =
            Response::json(416, R"({"success":false,"error_message":"Range not satisfiable"})");
        refused.headers.emplaceBack("Content-Range", "bytes */" + QByteArray::number(size));
        return refused;
    }
    r.status = 206;
    // Example: "bytes=100-199" on 1000 bytes gives a 100-byte body with "Content-Range: bytes
    // 100-199/1000".
    r.body = data->mid(range->first, range->last - range->first + 1);
    r.headers.emplaceBack("Content-Range", "bytes " + QByteArray::number(range->first) + '-' +
                                               QByteArray::number(range->last) + '/' +
                                               QByteArray::number(size));
    return r;
}

std::optional<ByteRange> parseRange(const QByteArray &header, qint64 size) {
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes="))
        return std::nullopt;
    const QByteArray rangeText = value.mid(6).trimmed();
    if (rangeText.contains(','))
        return std::nullopt;
    const qsizetype dash = rangeText.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const QByteArray from = rangeText.left(dash).trimmed();
    const QByteArray to = rangeText.mid(dash + 1).trimmed();
    const ByteRange unsatisfiable{1, 0};
    // For 1000 bytes, "bytes=-300" gives {700, 999}, "bytes=-5000" clamps to {0, 999}, and
    // "bytes=-0" is unsatisfiable.
    if (from.isEmpty()) {
        // "bytes=-N": the last N bytes.
        const auto suffix = parseOffset(to);
        if (!suffix)
            return std::nullopt;
        if (*suffix == 0 || size == 0)
            return unsatisfiable;
        return ByteRange{std::max<qint64>(0, size - *suffix), size - 1};
    }
    const auto first = parseOffset(from);
    if (!first)
        return std::nullopt;
    qint64 last = size - 1;
    if (!to.isEmpty()) {
        const auto end = parseOffset(to);
        if (!end || *end < *first)
            return std::nullopt;
        // An open end reads to the last byte, and a large end is clamped, so "bytes=900-5000"
        // gives {900, 999}. A reversed range such as "bytes=5-3" counts as bad syntax.
        last = std::min(*end, size - 1);
    }
    // Any start at or past the end, including every start on an empty body, is unsatisfiable
    // rather than malformed.
    if (*first >= size)
        return unsatisfiable;
    return ByteRange{*first, last};
}

} // namespace voqa::sandbox

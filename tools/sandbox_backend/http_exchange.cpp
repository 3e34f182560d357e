/*
 * Implements the lookups on a parsed request and the decoding of a raw query string into ordered
 * key/value pairs. Header names are compared without regard to case and query keys exactly. Each
 * lookup returns the first match in list order, so a repeated key answers with its earliest value.
 */
#include "http_exchange.h"

#include <QUrl>

namespace voqa::sandbox {

QByteArray Request::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool Request::hasHeader(const QByteArray &name) const {
    for (const auto &entry : headers)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Request::queryValue(const QString &key) const {
    for (const auto &[k, v] : query)
        if (k == key)
            return v;
    return {};
}

bool Request::hasQuery(const QString &key) const {
    for (const auto &entry : query)
        if (entry.first == key)
            return true;
    return false;
}

Response Response::json(int status, QByteArray body) {
    Response r;
    r.status = status;
    r.contentType = "application/json; charset=utf-8";
    r.body = std::move(body);
    return r;
}

QList<QPair<QString, QString>> parseQuery(const QByteArray &encodedQuery) {
    QList<QPair<QString, QString>> items;
    if (encodedQuery.isEmpty())
        return items;
    // Plus signs become blanks before percent-decoding, so "a+b%2Bc" decodes to "a b+c" and the
    // decoded plus survives.
    const auto decode = [](QByteArray part) {
        // Form encoding writes blanks as "+"; a literal plus arrives as %2B.
        part.replace('+', ' ');
        return QUrl::fromPercentEncoding(part);
    };
    // The split runs on still-encoded bytes, and empty pieces such as the middle of "a=1&&b=2" are
    // dropped. Only the first "=" splits, so "k=a=b" has the value "a=b".
    for (const QByteArray &pair : encodedQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            items.append({decode(pair), QString()});
        else
            items.append({decode(pair.left(eq)), decode(pair.mid(eq + 1))});
    }
    return items;
}

} // namespace voqa::sandbox

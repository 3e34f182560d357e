#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QHostAddress;

namespace voqa::sandbox {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the backend's routes see it.
struct Request {
    QByteArray method;                    // "GET", "POST", "HEAD", ...
    QString path;                         // decoded path, without the query
    QList<QPair<QString, QString>> query; // decoded, in request order ("+" read as a blank)
    HeaderList headers;
    QByteArray body;

    // First header of that name, compared case-insensitively as HTTP does; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // First query value of that key, or empty when absent.
    QString queryValue(const QString &key) const;
    bool hasQuery(const QString &key) const;
};

struct Response {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    HeaderList headers;    // besides Content-Type and Content-Length
    bool omitBody = false; // HEAD: headers describe the body, which is not sent

    static Response json(int status, QByteArray body);
};

// Splits a raw (still percent-encoded) query into decoded pairs, keeping order and duplicates.
QList<QPair<QString, QString>> parseQuery(const QByteArray &encodedQuery);

using Handler = std::function<Response(const Request &)>;

} // namespace voqa::sandbox

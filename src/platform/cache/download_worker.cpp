#include "platform/cache/download_worker.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

namespace voqa::cache {

struct DownloadWorker::Transfer {
    QString url;
    QPointer<QNetworkReply> reply;
    std::unique_ptr<QSaveFile> file;
    QString writeError;
    qint64 written = 0;
};

DownloadWorker::~DownloadWorker() {
    cancelAll();
}

void DownloadWorker::start(quint64 id, const QString &url, const QString &path, int transferTimeoutMs) {
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->file = std::make_unique<QSaveFile>(path);
    if (!transfer->file->open(QIODevice::WriteOnly)) {
        const QString error = QStringLiteral("Cannot store \"%1\" in %2: %3")
                                  .arg(url, QFileInfo(path).path(), transfer->file->errorString());
        emit finished(id, Outcome{false, 0, error});
        return;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(url, QUrl::TolerantMode)};
    request.setTransferTimeout(transferTimeoutMs);
    // Media requests carry no key, so redirects may be followed, but never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The bytes as the server holds them: a compressed body cut short would decompress without complaint,
    // and its length could not be checked.
    request.setRawHeader("Accept-Encoding", "identity");
    transfer->reply = m_network->get(request);
    connect(transfer->reply, &QNetworkReply::readyRead, this,
            [this, raw = transfer.get()] { onReadyRead(*raw); });
    connect(transfer->reply, &QNetworkReply::finished, this, [this, id] { onFinished(id); });
    m_transfers.insert(id, std::move(transfer));
}

void DownloadWorker::cancelAll() {
    const auto transfers = std::exchange(m_transfers, {});
    for (const auto &transfer : transfers) {
        if (transfer->reply) {
            transfer->reply->disconnect(this);
            transfer->reply->abort();
            delete transfer->reply;
        }
        transfer->file->cancelWriting(); // the temporary file goes with the QSaveFile
    }
}

void DownloadWorker::onReadyRead(Transfer &transfer) {
    QNetworkReply *reply = transfer.reply;
    const QByteArray data = reply->readAll();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (data.isEmpty() || !transfer.writeError.isEmpty() || (status.isValid() && status.toInt() / 100 != 2))
        return; // an error page is never stored
    if (transfer.file->write(data) != data.size()) {
        transfer.writeError = transfer.file->errorString();
        reply->abort();
        return;
    }
    transfer.written += data.size();
}

void DownloadWorker::onFinished(quint64 id) {
    const auto transfer = m_transfers.take(id);
    if (!transfer)
        return;
    if (transfer->reply->bytesAvailable() > 0)
        onReadyRead(*transfer);
    transfer->reply->deleteLater();
    const Outcome outcome = complete(*transfer);
    if (!outcome.stored)
        transfer->file->cancelWriting();
    transfer->file.reset(); // an uncommitted temporary file is deleted here
    emit finished(id, outcome);
}

// Checks the finished transfer and renames its file into place.
DownloadWorker::Outcome DownloadWorker::complete(Transfer &transfer) {
    QNetworkReply *reply = transfer.reply;
    const QString &url = transfer.url;
    auto failed = [](QString error) { return Outcome{false, 0, std::move(error)}; };
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!transfer.writeError.isEmpty())
        return failed(QStringLiteral("Cannot store \"%1\": %2").arg(url, transfer.writeError));
    if (status != 0 && status / 100 != 2)
        return failed(QStringLiteral("Download of \"%1\" failed with HTTP status %2").arg(url).arg(status));
    if (reply->error() != QNetworkReply::NoError)
        return failed(QStringLiteral("Download of \"%1\" failed: %2").arg(url, reply->errorString()));
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return failed(QStringLiteral("Download of \"%1\" came in an encoding that was not asked for: %2")
                          .arg(url, QString::fromLatin1(encoding)));
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (declared.isValid() && declared.toLongLong() != transfer.written)
        return failed(QStringLiteral("Download of \"%1\" was cut short: %2 of %3 bytes")
                          .arg(url)
                          .arg(transfer.written)
                          .arg(declared.toLongLong()));
    if (!transfer.file->commit())
        return failed(QStringLiteral("Cannot store \"%1\": %2").arg(url, transfer.file->errorString()));
    return Outcome{true, transfer.written, {}};
}

} // namespace voqa::cache

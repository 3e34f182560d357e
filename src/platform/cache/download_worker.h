#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class QNetworkAccessManager;

namespace voqa::cache {

// Runs the file cache's transfers on a thread of its own: reads the network, writes each body to a
// temporary file and renames it into place once it is complete and checked. The cache's thread only
// hears the outcome. Every method runs on the worker's thread.
class DownloadWorker : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        bool stored = false;
        qint64 size = 0;
        QString error; // when not stored
    };

    DownloadWorker() = default;
    ~DownloadWorker() override;

    // Fetches url into path; reports `finished` with the same id.
    void start(quint64 id, const QString &url, const QString &path, int transferTimeoutMs);
    // Ends every transfer and deletes their temporary files; none of them is reported.
    void cancelAll();

signals:
    void finished(quint64 id, voqa::cache::DownloadWorker::Outcome outcome);

private:
    struct Transfer;
    void onReadyRead(Transfer &transfer);
    void onFinished(quint64 id);
    Outcome complete(Transfer &transfer);

    QNetworkAccessManager *m_network = nullptr;
    QHash<quint64, std::shared_ptr<Transfer>> m_transfers;
};

} // namespace voqa::cache

Q_DECLARE_METATYPE(voqa::cache::DownloadWorker::Outcome)

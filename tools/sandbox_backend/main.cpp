/*
 * Starts the sandbox backend from command-line options and runs the Qt event loop. A bad --port
 * exits with 2. A port that cannot be bound, or a FixtureError raised while building the backend,
 * exits with 1. On success the base URL is printed on stdout.
 */
#include "sandbox_backend.h"
#include "sandbox_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("voqa-sandbox-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves the movement-health module's REST API from fixture data on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on (default: a free one)."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption fixtures(
        QStringLiteral("fixtures"),
        QStringLiteral("Folder of fixture JSON files (default: the built-in ones)."), QStringLiteral("DIR"));
    const QCommandLineOption media(
        QStringLiteral("media"),
        QStringLiteral("Folder of files served under /media/ (default: the built-in ones)."),
        QStringLiteral("DIR"));
    const QCommandLineOption apiKey(QStringLiteral("api-key"),
                                    QStringLiteral("API key clients must send (default: sandbox-key)."),
                                    QStringLiteral("KEY"));
    parser.addOptions({port, fixtures, media, apiKey});
    parser.process(app);

    bool portOk = false;
    // toUInt rejects text such as "abc". The range check catches values like 70000, which the
    // quint16 cast would otherwise wrap to 4464.
    const uint requestedPort = parser.value(port).toUInt(&portOk);
    if (!portOk || requestedPort > 65535) {
        std::fprintf(stderr, "voqa-sandbox-backend: --port needs a number from 0 to 65535\n");
        return 2;
    }

    try {
        // Options left out arrive as empty strings, and the backend replaces them with its
        // built-in fixtures, media folder and key.
        voqa::sandbox::SandboxBackend backend(parser.value(fixtures), parser.value(apiKey),
                                              parser.value(media));
        if (backend.listen(quint16(requestedPort)) == 0) {
            std::fprintf(stderr, "voqa-sandbox-backend: cannot listen on 127.0.0.1:%u\n", requestedPort);
            return 1;
        }
        std::printf("voqa-sandbox-backend: serving %s\n", qPrintable(backend.baseUrlText()));
        // Piped stdout stays buffered while app.exec() runs, so without the flush a caller waiting
        // for this line to learn the port would not see it.
        std::fflush(stdout);
        return app.exec();
    } catch (const voqa::sandbox::FixtureError &e) {
        std::fprintf(stderr, "voqa-sandbox-backend: %s\n", e.what());
        return 1;
    }
}

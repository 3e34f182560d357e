/*
 * Answers HTTP requests from fixture-backed endpoints behind an API-key check, and serves /media/
 * files without that check. The LoopbackServer hands every request to handle. handle logs the
 * request, sends media paths to the MediaLibrary, checks the Authorization header on the rest, and
 * calls route. route matches the path against a table built once in the constructor, runs the
 * matching entry against the SandboxStore, and wraps the Reply as JSON. The table's entries
 * capture the store by reference, so the store must outlive them.
 */
#include "sandbox_backend.h"

#include "http_exchange.h"
#include "loopback_server.h"
#include "media_library.h"
#include "sandbox_store.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace voqa::sandbox {

namespace {

// One endpoint: method and path segments, where "#" stands for a decimal id.
struct Route {
    QByteArray method;
    QStringList segments;
    std::function<Reply(const QList<qint64> &ids, const Request &request)> run;
};

// Segment counts must be equal, so "/api/v1/assessments/" with its trailing empty segment matches
// nothing. Each "#" must be 1 to 18 digits, which keeps toLongLong within qint64. "assessments/42"
// yields ids {42}, while "assessments/-1" fails.
std::optional<QList<qint64>> match(const QStringList &pattern, const QStringList &segments) {
    if (pattern.size() != segments.size())
        return std::nullopt;
    QList<qint64> ids;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != QLatin1String("#")) {
            if (pattern[i] != segments[i])
                return std::nullopt;
            continue;
        }
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
        if (!digits.match(segments[i]).hasMatch())
            return std::nullopt;
        ids.append(segments[i].toLongLong());
    }
    return ids;
}

std::string text(const QString &value) {
    return value.toStdString();
}

// Endpoints that belong to a user refuse a request without "user_id" (an empty one is a user too).
Reply withUser(const Request &request, const std::function<Reply(const std::string &)> &run) {
    // Presence is what counts: "user_id=" passes an empty user, and leaving the key out gives 400.
    if (!request.hasQuery(QStringLiteral("user_id")))
        return Reply::refused(400, "\"user_id\" is required");
    return run(text(request.queryValue(QStringLiteral("user_id"))));
}

QList<Route> routes(SandboxStore &store) {
    const auto path = [](const char *p) { return QString::fromLatin1(p).split(QLatin1Char('/')); };
    using Ids = const QList<qint64> &;
    using Req = const Request &;
    return {
        {"GET", path("api/v1/assessments"), [&](Ids, Req) { return store.assessments(); }},
        {"GET", path("api/v1/assessments/#"), [&](Ids ids, Req) { return store.assessment(ids[0]); }},
        {"GET", path("api/v1/assessment_values"),
         [&](Ids, Req r) {
             return withUser(r, [&](const std::string &user) { return store.assessmentValues(user); });
         }},
        {"POST", path("api/v1/assessment_values"),
         [&](Ids, Req r) { return store.submitAssessmentValues(r.body); }},
        {"GET", path("api/v1/assessments_dimensions"),
         [&](Ids, Req) { return store.assessmentsDimensions(); }},
        {"GET", path("api/v1/partner_exercises/#"),
         [&](Ids ids, Req) { return store.partnerExercise(ids[0]); }},
        {"GET", path("api/v1/body_segments/body_segment_exercises"),
         [&](Ids, Req r) {
             // Only the exact value "true" excludes equipment; "TRUE" or "1" count as false.
             const bool exclude =
                 r.queryValue(QStringLiteral("exclude_all_equipment")) == QLatin1String("true");
             return withUser(
                 r, [&](const std::string &user) { return store.bodySegmentExercises(user, exclude); });
         }},
        {"POST", path("api/v1/relief/#/next_page"),
         [&](Ids ids, Req r) { return store.reliefNextPage(ids[0], r.body); }},
        {"GET", path("api/v1/exercises/equipment"), [&](Ids, Req) { return store.equipment(); }},
        {"GET", path("api/v1/workout_templates/attributes"),
         [&](Ids, Req) { return store.templateAttributes(); }},
        {"GET", path("api/v1/workout_templates/generate_workout_from_attributes"),
         [&](Ids, Req r) {
             // Every query pair is forwarded in request order with duplicates kept.
             std::vector<std::pair<std::string, std::string>> query;
             for (const auto &[key, value] : r.query)
                 query.emplace_back(text(key), text(value));
             return store.generateFromAttributes(query);
         }},
        {"GET", path("api/v1/workout_templates/list"),
         [&](Ids, Req r) {
             // A missing "tags" key passes nullopt, while "tags=" passes an empty string.
             std::optional<std::string> tags;
             if (r.hasQuery(QStringLiteral("tags")))
                 tags = text(r.queryValue(QStringLiteral("tags")));
             return store.templateList(tags);
         }},
        {"GET", path("api/v1/workout_templates/#/generate_workout"),
         [&](Ids ids, Req r) {
             return withUser(
                 r, [&](const std::string &user) { return store.generateFromTemplate(ids[0], user); });
         }},
        {"GET", path("api/v1/movement_health/score"),
         [&](Ids, Req r) {
             return withUser(r, [&](const std::string &user) { return store.healthScore(user); });
         }},
        {"GET", path("api/v1/body_segments/user_body_flags"),
         [&](Ids, Req r) {
             return withUser(r, [&](const std::string &user) { return store.bodyFlags(user); });
         }},
    };
}

} // namespace

struct SandboxBackend::Routes {
    QList<Route> all;
};

QString SandboxBackend::defaultApiKey() {
    return QStringLiteral("sandbox-key");
}

QString SandboxBackend::builtInFixturesDir() {
    return QStringLiteral(":/voqa_sandbox_backend/fixtures");
}

QString SandboxBackend::builtInMediaDir() {
    return QStringLiteral(":/voqa_sandbox_backend/media/files");
}

// Empty arguments fall back to the built-in key, fixtures folder and media folder. m_server has
// this object as its Qt parent, and its handler calls back into handle.
SandboxBackend::SandboxBackend(const QString &fixturesDir, const QString &apiKey, const QString &mediaDir,
                               QObject *parent)
    : QObject(parent), m_apiKey(apiKey.isEmpty() ? defaultApiKey() : apiKey),
      m_store(std::make_unique<SandboxStore>(fixturesDir.isEmpty() ? builtInFixturesDir() : fixturesDir)),
      m_routes(std::make_unique<Routes>(Routes{routes(*m_store)})),
      m_media(std::make_unique<MediaLibrary>(mediaDir.isEmpty() ? builtInMediaDir() : mediaDir)),
      m_server(new LoopbackServer([this](const Request &request) { return handle(request); }, this)) {}

SandboxBackend::~SandboxBackend() = default;

quint16 SandboxBackend::listen(quint16 port) {
    m_port = m_server->listenLoopback(port);
    return m_port;
}

// Both stay empty until listen has bound a port.
QUrl SandboxBackend::baseUrl() const {
    return m_port ? QUrl(baseUrlText()) : QUrl();
}

QString SandboxBackend::baseUrlText() const {
    return m_port ? QStringLiteral("http://127.0.0.1:%1").arg(m_port) : QString();
}

Response SandboxBackend::handle(const Request &request) {
    // Media requests are logged with their Range header and accept only GET and HEAD. The rest of
    // the path after "/media/" is the file name, so "/media/clip.mp4" serves "clip.mp4".
    if (request.path.startsWith(QLatin1String("/media/"))) {
        const QByteArray range = request.header("Range").trimmed();
        m_mediaSeen.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path +
                           (range.isEmpty() ? QString() : QLatin1Char(' ') + QString::fromLatin1(range)));
        if (request.method != "GET" && request.method != "HEAD") {
            Response r = Response::json(405, R"({"success":false,"error_message":"Method not allowed"})");
            r.headers.emplaceBack("Allow", "GET, HEAD");
            return r;
        }
        return m_media->serve(request.path.mid(7), request);
    }
    // The log entry is built from decoded pairs before authorization, so refused requests appear
    // in m_seen too, as in "GET /api/v1/assessment_values?user_id=7".
    QStringList query;
    for (const auto &[key, value] : request.query)
        query.append(key + QLatin1Char('=') + value);
    m_seen.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path +
                  (query.isEmpty() ? QString() : QLatin1Char('?') + query.join(QLatin1Char('&'))));
    const QByteArray authorization = request.header("Authorization").trimmed();
    const qsizetype blank = authorization.indexOf(' ');
    // Accepts "Apikey <key>" with the scheme in any case and the key compared byte for byte. A
    // missing key, an extra blank before it, or another scheme such as "Bearer" gives 401.
    const bool authorized = blank > 0 &&
                            authorization.left(blank).compare("Apikey", Qt::CaseInsensitive) == 0 &&
                            authorization.mid(blank + 1) == m_apiKey.toUtf8();
    if (!authorized) {
        Response r = Response::json(401, R"({"success":false,"error_message":"Invalid API key"})");
        r.headers.emplaceBack("WWW-Authenticate", "Apikey");
        return r;
    }
    Response response = route(request);
    // Fixture URLs are written as "{base}/media/..." so they work on whatever port we got.
    response.body.replace("{base}", baseUrlText().toUtf8());
    return response;
}

Response SandboxBackend::route(const Request &request) {
    // The leading "/" is dropped before splitting, so "/api/v1/assessments/7" gives four segments.
    const QStringList segments = request.path.mid(1).split(QLatin1Char('/'));
    const auto toResponse = [](const Reply &reply) {
        return Response::json(reply.status, QByteArray::fromStdString(reply.body.dump()));
    };
    QByteArrayList allowed;
    // Routes are tried in table order, and the first with a matching path and method wins. Paths
    // that match under another method are collected, so a PUT to api/v1/assessment_values gets 405
    // with "Allow: GET, POST". No path match at all gives 404.
    for (const Route &r : m_routes->all) {
        const auto ids = match(r.segments, segments);
        if (!ids)
            continue;
        if (r.method == request.method)
            return toResponse(r.run(*ids, request));
        allowed.append(r.method);
    }
    if (!allowed.isEmpty()) {
        Response r = toResponse(Reply::refused(405, "Method not allowed"));
        r.headers.emplaceBack("Allow", allowed.join(", "));
        return r;
    }
    return toResponse(Reply::refused(404, "Not found"));
}

} // namespace voqa::sandbox

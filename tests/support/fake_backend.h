#pragma once

// The loopback server answering by method and path; a path may answer differently on each call.

#include "api_samples.h"
#include "loopback_server.h"
#include "test_support.h"

#include <map>
#include <utility>
#include <vector>

namespace voqa::test {

class FakeBackend {
public:
    FakeBackend() {
        server.setHandler([this](const RecordedRequest &request) {
            auto found = m_answers.find({request.method, request.path});
            if (found == m_answers.end() || found->second.empty())
                return CannedResponse{404, "no answer", {{"Content-Type", "text/plain"}}};
            auto &queue = found->second;
            CannedResponse answer = queue.front();
            if (queue.size() > 1)
                queue.erase(queue.begin()); // the last answer repeats
            return answer;
        });
    }

    // Answers in turn; the last one for every later call.
    void on(const QByteArray &method, const QByteArray &path, std::vector<CannedResponse> answers) {
        m_answers[{method, path}] = std::move(answers);
    }
    void onResult(const QByteArray &method, const QByteArray &path, const Json &result) {
        on(method, path, {ok(result)});
    }

    static CannedResponse ok(const Json &result) {
        return {200, QByteArray::fromStdString(envelope(result))};
    }
    static CannedResponse status(int code) { return {code, "failed " + QByteArray::number(code)}; }

    std::string baseUrl() const { return server.baseUrl().toString().toStdString(); }
    QList<QByteArray> requestLines() const {
        QList<QByteArray> lines;
        for (const auto &request : server.requests())
            lines.append(request.requestLine());
        return lines;
    }

    LoopbackServer server;

private:
    std::map<std::pair<QByteArray, QByteArray>, std::vector<CannedResponse>> m_answers;
};

// The label of the ApiClientError nested in `failure`, or "" when none is.
inline std::string nestedMessage(const std::exception &failure) {
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception &cause) {
        return cause.what();
    }
    return {};
}

} // namespace voqa::test

#pragma once

// A module container on a loopback backend whose assessment list is given by the test, with bounded
// waits and the answer maps the backend received.

#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

#include "fake_backend.h"
#include "list_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace voqa::test {

using Categories = std::vector<AssessmentCategory>;

inline api::Assessment assessment(std::int64_t id, bool bilateral = false,
                                  std::optional<std::int64_t> seriesId = std::nullopt) {
    Json j = assessmentJson(id, seriesId);
    j["is_bilateral"] = bilateral;
    return json::read<api::Assessment>(j);
}

inline AssessmentInfo single(std::int64_t id) {
    return AssessmentInfo::fromAssessment(assessment(id));
}

inline AssessmentInfo series(std::int64_t id, std::vector<api::Assessment> members) {
    return AssessmentInfo::fromSeries(json::read<api::AssessmentSerie>(serieJson(id)), std::move(members));
}

inline AssessmentCategory category(std::int64_t id, std::vector<AssessmentInfo> entries) {
    return {.id = id, .name = "Category", .order = 0, .assessmentInfos = std::move(entries)};
}

class AssessmentSession {
public:
    static constexpr const char *userId = "user-1";
    static constexpr const char *valuesPath = "/api/v1/assessment_values";

    // `list`: what the assessment list provider yields on every load.
    explicit AssessmentSession(Categories list = {})
        : m_list(std::move(list)), container({assessmentsProvider.overrideWith([this](state::Ref &) {
              ++m_listLoads;
              return serve(m_list);
          })}) {
        configure(userId);
    }

    void configure(const std::string &user) {
        ModuleKeysUpdate update;
        update.apiKey = "key-1";
        update.apiBaseUrl = backend.baseUrl();
        update.userId = user;
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }

    // Holds the provider like a page watching it.
    template <typename P> state::Subscription hold(const P &provider) {
        return container.listen(provider, [](const auto *, const auto &) {});
    }

    // Holds the list like the list page and waits for its first value.
    state::Subscription holdLoadedList() {
        auto subscription = hold(assessmentsProvider);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !container.read(assessmentsProvider).isLoading(); }, 5000))
            << "the list never loaded";
        return subscription;
    }

    // The answer maps of every POST the backend received, in order, as JSON text.
    std::vector<std::string> postedAnswers() const {
        std::vector<std::string> posted;
        for (const auto &request : backend.server.requests()) {
            if (request.method != "POST" || request.path != valuesPath)
                continue;
            const Json body = Json::parse(request.body.toStdString());
            EXPECT_EQ(body.dump(), Json::array({Json{{"user_id", userId},
                                                     {"assessment_values", body[0]["assessment_values"]}}})
                                       .dump());
            posted.push_back(body[0]["assessment_values"].dump());
        }
        return posted;
    }

    // Each POST answered in turn by `statuses` (the last repeats): 200 stores, anything else refuses.
    void answerPosts(std::vector<int> statuses) {
        std::vector<CannedResponse> answers;
        for (int status : statuses)
            answers.push_back(status == 200 ? FakeBackend::ok(nullptr) : FakeBackend::status(status));
        backend.on("POST", valuesPath, std::move(answers));
    }

    // Every later POST is stored, but its answer waits for releasePosts().
    void holdPosts() {
        CannedResponse held = FakeBackend::ok(nullptr);
        held.held = true;
        backend.on("POST", valuesPath, {held});
    }
    // Waits until `count` POSTs are held, then answers them; false when they did not arrive in time.
    bool releasePosts(int count = 1) {
        return QTest::qWaitFor([&] { return backend.server.heldCount() == count; }, 5000) &&
               backend.server.releaseHeld() == count;
    }

    UsageData usage() { return container.read(usageDataManagerProvider); }
    int listLoads() const { return m_listLoads; }

    FakeBackend backend;

private:
    static QCoro::Task<Categories> serve(Categories list) { co_return list; }

    Categories m_list;
    int m_listLoads = 0;

public:
    state::Container container;
};

} // namespace voqa::test

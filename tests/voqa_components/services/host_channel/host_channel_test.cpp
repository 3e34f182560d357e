#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QStringDecoder>

#include "platform/channel/channel_exceptions.h"
#include "platform/channel/in_process_messenger.h"
#include "platform/json/json_read.h"
#include "platform/system/system_navigator.h"
#include "test_support.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_components/services/host_channel/module_platform.h"

using namespace voqa;
using channel::EncodableValue;

namespace {

class HostChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.setPopHandler([this] { ++closes; });
        container.read(invokeMethodChannelProvider); // installs the handler, as start-up does
    }

    // Sends "getResult" and returns the error reply's code and message, if any.
    std::optional<std::pair<std::string, std::string>> send(EncodableValue argument,
                                                            std::string method = "getResult") {
        channel::MethodChannel host(kHostChannelName, pair.host());
        try {
            voqa::test::awaitResult(host.invokeMethod(method, std::move(argument)));
        } catch (const channel::PlatformException &e) {
            return std::make_pair(e.code, e.message.value_or(""));
        }
        return std::nullopt;
    }
    ModuleKeys keys() { return container.read(moduleKeysManagerProvider); }

    channel::InProcessMessengerPair pair;
    system::SystemNavigator navigator;
    int closes = 0;
    state::Container container{{platformOverride({&pair.module(), &navigator})}};
};

TEST_F(HostChannelTest, ConfigurationMergesIntoTheKeys) {
    ASSERT_FALSE(send(R"({"apiKey":"k","userId":"u","assessmentId":7,"startingPage":"assessments",
        "isAppBarTransparent":true,"fontFamily":"Montserrat","primaryColor":"#112233","apiBaseUrl":"http://h/x",
        "reliefId":3,"workout_categories":[{"name":"Mobility"}],"dashboard_items":["minis"],
        "theme":{"text_styles":{"body_large":{"size":20}},"colors":{"assessments":"#000000"}}})"));
    const ModuleKeys k = keys();
    EXPECT_EQ(k.apiKey, "k");
    EXPECT_EQ(k.userId, "u");
    EXPECT_EQ(k.assessmentId, 7);
    EXPECT_EQ(k.startingPage, "assessments");
    EXPECT_TRUE(k.isAppBarTransparent);
    EXPECT_EQ(k.primaryColor, "#112233");
    EXPECT_EQ(k.apiBaseUrl, "http://h/x");
    EXPECT_EQ(k.reliefId, 3);
    ASSERT_TRUE(k.workoutCategories);
    EXPECT_EQ(k.workoutCategories->size(), 1u);
    EXPECT_EQ(k.dashboardItems, std::vector<std::string>{"minis"});
    EXPECT_EQ((*k.colors)["assessments"], "#000000");

    // A second message: always-replaced keys reset, the "only when present" ones keep their values.
    ASSERT_FALSE(send("{}"));
    const ModuleKeys after = keys();
    EXPECT_EQ(after.apiKey, "");
    EXPECT_EQ(after.userId, "");
    EXPECT_EQ(after.assessmentId, 7);
    EXPECT_EQ(after.startingPage, "assessments");
    EXPECT_EQ(after.reliefId, 3);
    EXPECT_TRUE(after.workoutCategories->empty());
    EXPECT_EQ(after.dashboardItems, ModuleKeys::defaultDashboardItems());
    EXPECT_TRUE(after.colors->empty());
    EXPECT_TRUE(after.textStyles->empty());
}

TEST_F(HostChannelTest, ThemeWithOnlyColorsKeepsTheEarlierTextStyles) {
    ASSERT_FALSE(send(R"({"theme":{"text_styles":{"body_large":{"size":20}}}})"));
    ASSERT_FALSE(send(R"({"theme":{"colors":{"assessments":"#000000"}}})"));
    EXPECT_EQ((*keys().textStyles)["body_large"]["size"], 20);
    EXPECT_EQ((*keys().colors)["assessments"], "#000000");
}

TEST_F(HostChannelTest, BadMessagesAnswerErrorAndLeaveKeysButResetCounters) {
    ASSERT_FALSE(send(R"({"apiKey":"kept","assessmentId":1})"));
    const std::vector<EncodableValue> bad = {
        EncodableValue("not json"),
        EncodableValue("[1,2]"),
        EncodableValue(std::int32_t(5)),
        EncodableValue(R"({"assessmentId":"7"})"),
        EncodableValue(R"({"assessmentId":7.0})"),
        EncodableValue(R"({"assessmentId":7.5})"),
        EncodableValue(R"({"isAppBarTransparent":"true"})"),
        EncodableValue(R"({"apiKey":5})"),
        EncodableValue(R"({"theme":[]})"),
        EncodableValue(R"({"theme":{"colors":"red"}})"),
        EncodableValue(R"({"dashboard_items":["minis",3]})"),
        EncodableValue(R"({"dashboard_items":"minis"})"),
        EncodableValue(R"({"workout_categories":{}})"),
    };
    for (const auto &argument : bad) {
        container.notifier(usageDataManagerProvider)->incrementAssessmentsStarted();
        auto error = send(argument);
        ASSERT_TRUE(error) << "accepted a bad configuration";
        EXPECT_EQ(error->first, "error");
        EXPECT_FALSE(error->second.empty());
        EXPECT_EQ(keys().apiKey, "kept");
        EXPECT_EQ(keys().assessmentId, 1);
        EXPECT_EQ(container.read(usageDataManagerProvider).assessmentsStarted, 0);
    }
}

// Whether `text` is UTF-8 the host's decoder takes.
bool isUtf8(const std::string &text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

// `depth` levels of `open`, the innermost holding `leaf`, each closed by `close`.
std::string nested(int depth, const std::string &open, const std::string &leaf, const std::string &close) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += leaf;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// What the host sends is checked before anything recursive touches it: nesting past the JSON limit
// is refused like any text that is not JSON, and every error reply reaches the host as UTF-8.
TEST_F(HostChannelTest, DeepOrUndecodableTextsGetAnErrorTheHostCanRead) {
    const int limit = voqa::json::kMaxJsonDepth;
    const std::string arrays = R"({"apiKey":"new","workout_categories":)";
    struct Case {
        const char *name;
        std::string text;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"categories at the limit",
         R"({"apiKey":"kept","workout_categories":)" + nested(limit - 1, "[", "", "]") + "}", true},
        {"categories past the limit", arrays + nested(limit, "[", "", "]") + "}", false},
        {"categories nested 100000 deep", arrays + nested(100'000, "[", "", "]") + "}", false},
        {"colours nested 100000 deep",
         R"({"apiKey":"new","theme":{"colors":)" + nested(100'000, R"({"a":)", "1", "}") + "}}", false},
        {"text styles nested 100000 deep",
         R"({"apiKey":"new","theme":{"text_styles":{"body_large":)" + nested(100'000, "[", "", "]") + "}}}",
         false},
        {"a lone byte of a UTF-8 sequence", "{\"apiKey\":\"new\",\"a\":\xc3\xa9}", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = send(EncodableValue(c.text));
        EXPECT_EQ(!error, c.accepted);
        EXPECT_EQ(keys().apiKey, "kept");
        if (error) {
            EXPECT_EQ(error->first, "error");
            EXPECT_THAT(error->second, ::testing::StartsWith("FormatException: "));
            EXPECT_TRUE(isUtf8(error->second)) << error->second;
        } else {
            ASSERT_TRUE(keys().workoutCategories);
            EXPECT_EQ(keys().workoutCategories->size(), 1u);
        }
    }
}

TEST_F(HostChannelTest, OtherMethodsSucceedAndChangeNothing) {
    ASSERT_FALSE(send(R"({"apiKey":"kept"})"));
    container.notifier(usageDataManagerProvider)->incrementWorkoutsStarted();
    EXPECT_FALSE(send(EncodableValue("{}"), "somethingElse"));
    EXPECT_EQ(keys().apiKey, "kept");
    EXPECT_EQ(container.read(usageDataManagerProvider).workoutsStarted, 1);
}

TEST_F(HostChannelTest, ExitReportsCountersThenClosesEvenWithoutAHostHandler) {
    std::vector<std::string> reports;
    channel::MethodChannel host(kHostChannelName, pair.host());
    host.setMethodCallHandler([&](channel::MethodCall call) -> QCoro::Task<EncodableValue> {
        if (call.method == "receiveResult")
            reports.push_back(*call.arguments.getIf<std::string>());
        co_return EncodableValue();
    });
    auto usage = container.notifier(usageDataManagerProvider);
    usage->incrementAssessmentsStarted();
    usage->incrementAssessmentsStarted();
    usage->incrementWorkoutsCompleted();
    exitSDK(container);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty() && closes == 1; }, 2000));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], R"({"assessmentsStarted":2,"assessmentsSubmitted":0,"exercisesViewed":0,)"
                          R"("workoutsStarted":0,"workoutsCompleted":1})");

    // Another run, whose host does not answer: the view closes all the same.
    host.setMethodCallHandler(nullptr);
    state::Container otherRun{{platformOverride({&pair.module(), &navigator})}};
    exitSDK(otherRun);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 2; }, 2000));
    EXPECT_EQ(closes, 2);
}

TEST_F(HostChannelTest, ARunReportsAndClosesOnceHoweverOftenItIsLeft) {
    std::vector<std::string> reports;
    channel::MethodChannel host(kHostChannelName, pair.host());
    host.setMethodCallHandler([&](channel::MethodCall call) -> QCoro::Task<EncodableValue> {
        if (call.method == "receiveResult")
            reports.push_back(*call.arguments.getIf<std::string>());
        co_return EncodableValue();
    });
    // Three leaves in one turn, as queued taps deliver them after a busy spell, then one more later.
    exitSDK(container);
    exitSDK(container);
    exitSDK(container);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty() && closes >= 1; }, 2000));
    exitSDK(container);
    voqa::test::settle();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(closes, 1);
}

TEST(UsageDataTest, TextFormsAndCopy) {
    UsageData d;
    EXPECT_EQ(d.toJson(), R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,)"
                          R"("workoutsStarted":0,"workoutsCompleted":0})");
    d = d.copyWith({.assessmentsSubmitted = 4});
    EXPECT_EQ(d.toString(), "UsageData(assessmentsStarted: 0, assessmentsSubmitted: 4, exercisesViewed: 0, "
                            "workoutsStarted: 0, workoutsCompleted: 0)");
}

TEST(ModuleKeysTest, SelectionSeesANewMapWithTheSameContentAsAChange) {
    state::Container container;
    int builds = 0;
    const state::Provider<int> colorsWatcher(
        "colorsWatcher", state::Lifetime::KeepAlive, [&](state::Ref &ref) {
            ref.select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.colors; });
            return ++builds;
        });
    auto sub = container.listen(colorsWatcher, [](const int *, const int &) {});
    ModuleKeysUpdate u;
    u.colors = std::make_shared<const Json>(Json::object());
    container.notifier(moduleKeysManagerProvider)->updateModuleKeys(u);
    u.colors = std::make_shared<const Json>(Json::object());
    container.notifier(moduleKeysManagerProvider)->updateModuleKeys(u);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(ModuleKeys{}.toString(), "ModuleKeys");
}

} // namespace

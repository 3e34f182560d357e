#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "platform/channel/standard_message_codec.h"

#include "test_support.h"

#include <QCoro/QCoroTimer>
#include <gtest/gtest.h>

using namespace voqa::channel;
using namespace std::chrono_literals;

namespace {

const QString kChannel = QStringLiteral("com.example/test");

// What a caller saw: a result, or the kind and contents of the exception.
struct Outcome {
    std::string kind;
    std::string code{};
    std::optional<std::string> message{};
    EncodableValue value{};
};

Outcome invokeAndCatch(const MethodChannel &channel, std::string method, EncodableValue arguments = {}) {
    try {
        auto result = voqa::test::await(channel.invokeMethod(std::move(method), std::move(arguments)));
        if (!result)
            return {"timeout"};
        return {"result", {}, {}, *result};
    } catch (const PlatformException &e) {
        return {"PlatformException", e.code, e.message, e.details};
    } catch (const MissingPluginException &) {
        return {"MissingPluginException"};
    } catch (const FormatException &) {
        return {"FormatException"};
    }
}

// A map with two equal keys, each a list nested `depth` deep; values past the codec's depth are refused.
QByteArray nestedKeysMap(int depth) {
    const QByteArray key = QByteArray::fromHex("0c01").repeated(depth) + QByteArray::fromHex("0c00");
    return QByteArray::fromHex("0d02") + key + QByteArray::fromHex("00") + key + QByteArray::fromHex("00");
}

class MethodChannelTest : public ::testing::Test {
protected:
    InProcessMessengerPair pair;
    MethodChannel host{kChannel, pair.host()};
    MethodChannel module{kChannel, pair.module()};
};

} // namespace

TEST_F(MethodChannelTest, CallsReachTheOtherEndOnALaterTurnInBothDirections) {
    struct Direction {
        const char *label;
        const MethodChannel &caller;
        const MethodChannel &callee;
    };
    for (const Direction &d :
         {Direction{"host to module", host, module}, Direction{"module to host", module, host}}) {
        SCOPED_TRACE(d.label);
        std::vector<MethodCall> received;
        d.callee.setMethodCallHandler([&received](MethodCall call) -> QCoro::Task<EncodableValue> {
            received.push_back(call);
            co_return EncodableList{call.method, call.arguments};
        });
        auto first = d.caller.invokeMethod("first", EncodableMap{{"n", 1}});
        auto second = d.caller.invokeMethod("second");
        EXPECT_TRUE(received.empty()) << "delivered synchronously";
        EXPECT_EQ(voqa::test::await(std::move(first)), (EncodableList{"first", EncodableMap{{"n", 1}}}));
        EXPECT_EQ(voqa::test::await(std::move(second)), (EncodableList{"second", EncodableValue()}));
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].method, "first");
        EXPECT_EQ(received[1].method, "second");
        d.callee.setMethodCallHandler({});
    }
}

TEST_F(MethodChannelTest, HandlerFailuresBecomeTheMatchingReplies) {
    struct Case {
        const char *label;
        std::function<void()> fail;
        Outcome expected;
    };
    const Case cases[] = {
        {"platform exception keeps code, message and details",
         [] {
             throw PlatformException("bad_args", "missing id", EncodableMap{{"field", "id"}});
         },
         {"PlatformException", "bad_args", "missing id", EncodableMap{{"field", "id"}}}},
        {"platform exception without message",
         [] { throw PlatformException("plain"); },
         {"PlatformException", "plain", std::nullopt, {}}},
        {"missing plugin answers empty",
         [] { throw MissingPluginException("nope"); },
         {"MissingPluginException"}},
        {"other exception answers code error with its text",
         [] { throw std::runtime_error("boom"); },
         {"PlatformException", "error", "boom", {}}},
        {"non-standard exception answers code error",
         [] { throw 42; },
         {"PlatformException", "error", std::nullopt, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        module.setMethodCallHandler([fail = c.fail](MethodCall) -> QCoro::Task<EncodableValue> {
            co_await QCoro::sleepFor(1ms); // fail after suspending, as real handlers do
            fail();
            co_return EncodableValue();
        });
        const Outcome seen = invokeAndCatch(host, "m");
        EXPECT_EQ(seen.kind, c.expected.kind);
        EXPECT_EQ(seen.code, c.expected.code);
        EXPECT_EQ(seen.message, c.expected.message);
        EXPECT_EQ(seen.value, c.expected.value);
    }
}

TEST_F(MethodChannelTest, NoHandlerMeansMissingPlugin) {
    EXPECT_EQ(invokeAndCatch(host, "m").kind, "MissingPluginException");
    module.setMethodCallHandler([](MethodCall) -> QCoro::Task<EncodableValue> { co_return 1; });
    EXPECT_EQ(invokeAndCatch(host, "m").kind, "result");
    module.setMethodCallHandler({});
    EXPECT_EQ(invokeAndCatch(host, "m").kind, "MissingPluginException");
    // A handler on another channel name does not answer this one.
    MethodChannel other(QStringLiteral("com.example/other"), pair.module());
    other.setMethodCallHandler([](MethodCall) -> QCoro::Task<EncodableValue> { co_return 1; });
    EXPECT_EQ(invokeAndCatch(host, "m").kind, "MissingPluginException");
}

TEST_F(MethodChannelTest, ReplacingTheHandlerDoesNotBreakACallInFlight) {
    bool started = false;
    module.setMethodCallHandler([&started](MethodCall) -> QCoro::Task<EncodableValue> {
        started = true;
        co_await QCoro::sleepFor(20ms);
        co_return "old";
    });
    auto inFlight = host.invokeMethod("m");
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 2000));
    module.setMethodCallHandler([](MethodCall) -> QCoro::Task<EncodableValue> { co_return "new"; });
    EXPECT_EQ(voqa::test::await(std::move(inFlight)), EncodableValue("old"));
    EXPECT_EQ(invokeAndCatch(host, "m").value, EncodableValue("new"));
}

TEST_F(MethodChannelTest, MalformedCallsGetAnErrorReplyAndNeverReachTheHandler) {
    bool called = false;
    module.setMethodCallHandler([&called](MethodCall) -> QCoro::Task<EncodableValue> {
        called = true;
        co_return EncodableValue();
    });
    const QByteArray inputs[] = {
        QByteArray::fromHex("0f"),         // bad type byte
        QByteArray::fromHex("0705616263"), // size past the end
        QByteArray::fromHex("070161"
                            "0701ff"), // bad UTF-8 argument
        QByteArray::fromHex("070161"
                            "00"
                            "0000"), // trailing garbage
        QByteArray::fromHex("0301000000"
                            "00"), // method name not text
        QByteArray::fromHex("070161") + nestedKeysMap(StandardMessageCodec::kMaxDepth), // too deep
    };
    for (const QByteArray &input : inputs) {
        SCOPED_TRACE(input.toHex().toStdString());
        auto reply = voqa::test::await(pair.host().send(kChannel, input));
        ASSERT_TRUE(reply.has_value());
        try {
            StandardMethodCodec::instance().decodeEnvelope(*reply);
            ADD_FAILURE() << "expected an error envelope";
        } catch (const PlatformException &e) {
            EXPECT_EQ(e.code, "error");
            EXPECT_TRUE(e.message.has_value());
        }
    }
    EXPECT_FALSE(called);
}

TEST_F(MethodChannelTest, MalformedRepliesFailTheCall) {
    for (const QByteArray &reply : {QByteArray::fromHex("07ff"), QByteArray::fromHex("0200"),
                                    QByteArray::fromHex("0000"
                                                        "00")}) {
        SCOPED_TRACE(reply.toHex().toStdString());
        pair.module().setMessageHandler(kChannel,
                                        [reply](QByteArray) -> QCoro::Task<QByteArray> { co_return reply; });
        EXPECT_EQ(invokeAndCatch(host, "m").kind, "FormatException");
    }
}

TEST(InProcessMessengerPair, SendsPendingWhenThePairGoesAwayGetNoReply) {
    auto pair = std::make_unique<InProcessMessengerPair>();
    MethodChannel module(kChannel, pair->module());
    module.setMethodCallHandler([](MethodCall) -> QCoro::Task<EncodableValue> { co_return 1; });
    MethodChannel host(kChannel, pair->host());
    auto call = host.invokeMethod("m");
    pair.reset();
    EXPECT_THROW(voqa::test::await(std::move(call)), MissingPluginException);
}

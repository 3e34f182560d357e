#include "voqa_components/services/host_channel/method_channel_service.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <nlohmann/json.hpp>

#include "platform/channel/channel_exceptions.h"
#include "platform/json/json_read.h"
#include "platform/system/system_navigator.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/services/host_channel/module_platform.h"

namespace voqa {

namespace {

using channel::EncodableValue;

std::string dartType(const Json &v) {
    switch (v.type()) {
    case Json::value_t::string:
        return "String";
    case Json::value_t::boolean:
        return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "int";
    case Json::value_t::number_float:
        return "double";
    case Json::value_t::array:
        return "List<dynamic>";
    case Json::value_t::object:
        return "_Map<String, dynamic>";
    default:
        return "Null";
    }
}

[[noreturn]] void typeError(const Json &v, const char *expected, const std::string &key) {
    throw std::invalid_argument("type '" + dartType(v) + "' is not a subtype of type '" + expected +
                                "' of \"" + key + "\"");
}

// A member that is absent or null gives none; any other value must have the expected JSON type.
const Json *member(const Json &object, const std::string &key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<std::string> textMember(const Json &o, const std::string &key) {
    const Json *v = member(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        typeError(*v, "String?", key);
    return v->get<std::string>();
}

std::optional<std::int64_t> intMember(const Json &o, const std::string &key) {
    const Json *v = member(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number_integer())
        typeError(*v, "int?", key);
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        typeError(*v, "int?", key);
    return v->get<std::int64_t>();
}

std::optional<bool> boolMember(const Json &o, const std::string &key) {
    const Json *v = member(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        typeError(*v, "bool?", key);
    return v->get<bool>();
}

std::shared_ptr<const Json> mapMember(const Json &o, const std::string &key) {
    const Json *v = member(o, key);
    if (!v)
        return nullptr;
    if (!v->is_object())
        typeError(*v, "Map<String, dynamic>?", key);
    return std::make_shared<const Json>(*v);
}

std::optional<std::vector<Json>> listMember(const Json &o, const std::string &key) {
    const Json *v = member(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        typeError(*v, "List<dynamic>?", key);
    return std::vector<Json>(v->begin(), v->end());
}

ModuleKeysUpdate decodeConfiguration(const EncodableValue &argument) {
    const auto *text = argument.getIf<std::string>();
    if (!text)
        throw std::invalid_argument("the configuration must be a JSON text");
    Json decoded;
    try {
        // Depth-limited: the maps and lists below are copied into the keys and compared recursively.
        decoded = json::parse(*text);
    } catch (const JsonReadError &e) {
        throw std::invalid_argument(std::string("FormatException: ") + e.what());
    }
    if (!decoded.is_object())
        typeError(decoded, "Map<String, dynamic>", "configuration");

    ModuleKeysUpdate u;
    u.textStyles = std::make_shared<const Json>(Json::object());
    u.colors = std::make_shared<const Json>(Json::object());
    if (const Json *theme = member(decoded, "theme")) {
        if (!theme->is_object())
            typeError(*theme, "Map<String, dynamic>?", "theme");
        u.textStyles = mapMember(*theme, "text_styles");
        u.colors = mapMember(*theme, "colors");
    }
    u.apiKey = textMember(decoded, "apiKey").value_or("");
    u.userId = textMember(decoded, "userId").value_or("");
    u.assessmentId = intMember(decoded, "assessmentId");
    u.primaryColor = textMember(decoded, "primaryColor");
    u.isAppBarTransparent = boolMember(decoded, "isAppBarTransparent");
    u.fontFamily = textMember(decoded, "fontFamily");
    u.startingPage = textMember(decoded, "startingPage");
    u.apiBaseUrl = textMember(decoded, "apiBaseUrl");
    u.workoutCategories = std::make_shared<const std::vector<Json>>(
        listMember(decoded, "workout_categories").value_or(std::vector<Json>{}));
    u.reliefId = intMember(decoded, "reliefId");
    u.dashboardItems = listMember(decoded, "dashboard_items");
    return u;
}

QCoro::Task<> nextTurn() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

} // namespace

MethodChannelService::MethodChannelService(state::Container &container)
    : m_container(container), m_containerAlive(container.aliveToken()) {}

void MethodChannelService::initChannel() {
    try {
        auto *messenger = m_container.read(modulePlatformProvider).messenger;
        if (!messenger)
            return;
        channel::MethodChannel channel(kHostChannelName, *messenger);
        auto self = shared_from_this();
        channel.setMethodCallHandler(
            [self](channel::MethodCall call) { return self->receiveFromHost(std::move(call)); });
    } catch (...) {
        // Installing the handler is best effort: the module runs without configuration.
    }
}

QCoro::Task<EncodableValue> MethodChannelService::receiveFromHost(channel::MethodCall call) {
    if (call.method != "getResult" || !m_containerAlive)
        co_return EncodableValue();
    auto self = shared_from_this();
    try {
        m_container.invalidate(usageDataManagerProvider);
        ModuleKeysUpdate update = decodeConfiguration(call.arguments);
        co_await nextTurn();
        if (!m_containerAlive)
            co_return EncodableValue();
        m_container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    } catch (const channel::PlatformException &) {
        // Dropped: the call completes with no result.
    }
    co_return EncodableValue();
}

QCoro::Task<> MethodChannelService::sendData(std::string text) {
    try {
        auto *messenger = m_container.read(modulePlatformProvider).messenger;
        if (!messenger)
            co_return;
        channel::MethodChannel channel(kHostChannelName, *messenger);
        co_await channel.invokeMethod("receiveResult", EncodableValue(std::move(text)));
    } catch (...) {
        // A lost report is not the user's problem; the view closes all the same.
    }
}

void exitSDK(state::Container &container) {
    try {
        // Taps and key presses queued while the UI thread was busy arrive after the first one has left.
        const auto left = container.read(moduleLeftProvider);
        if (*left)
            return;
        *left = true;
        const std::string report = container.read(usageDataManagerProvider).toJson();
        auto service = container.read(invokeMethodChannelProvider);
        // Keep the service until its report is handed over, even if its provider goes meanwhile.
        [](std::shared_ptr<MethodChannelService> s, std::string text) -> QCoro::Task<> {
            co_await s->sendData(std::move(text));
        }(service, report);
        if (auto *navigator = container.read(modulePlatformProvider).navigator)
            navigator->pop();
    } catch (...) {
        // Leaving never fails for the user.
    }
}

} // namespace voqa

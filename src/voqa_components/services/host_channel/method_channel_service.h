#pragma once

#include <QCoro/QCoroTask>
#include <memory>
#include <string>

#include "platform/channel/method_channel.h"
#include "platform/state/state.h"

namespace voqa {

// The host channel's name; the host must use the same.
inline constexpr const char *kHostChannelName = "com.voqa.test_voqa_module/result";

// The module's side of the host channel: takes the host's configuration ("getResult") and sends the
// usage report ("receiveResult").
class MethodChannelService : public std::enable_shared_from_this<MethodChannelService> {
public:
    explicit MethodChannelService(state::Container &container);

    // Installs the handler of host calls, replacing any earlier one; the handler keeps this service alive.
    void initChannel();
    QCoro::Task<> sendData(std::string text);

    // Decodes a configuration text and applies it to the module keys (exposed for the handler and tests).
    QCoro::Task<channel::EncodableValue> receiveFromHost(channel::MethodCall call);

private:
    state::Container &m_container;
    // The host's handler can outlive the run that installed it: it then answers nothing.
    state::AliveToken m_containerAlive;
};

inline const state::Provider<std::shared_ptr<MethodChannelService>>
    invokeMethodChannelProvider("invokeMethodChannelProvider", state::Lifetime::AutoDispose,
                                [](state::Ref &ref) {
                                    auto service = std::make_shared<MethodChannelService>(ref.container());
                                    service->initChannel();
                                    return service;
                                });

// Whether this run of the module has left: it reports and closes once.
inline const state::Provider<std::shared_ptr<bool>>
    moduleLeftProvider("moduleLeftProvider", state::Lifetime::KeepAlive,
                       [](state::Ref &) { return std::make_shared<bool>(false); });

// Reports the usage counters to the host and asks it to close the module's view, the first time it is
// called in a run; later calls do nothing. Never fails.
void exitSDK(state::Container &container);

} // namespace voqa

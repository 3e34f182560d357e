// The host's configuration text, as the argument of "getResult", applied to the module keys.
#include "platform/state/state.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/services/host_channel/method_channel_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

using namespace voqa;

namespace {

// The refusal is caught inside the coroutine, so the wait only ever sees a task that ended plainly.
QCoro::Task<> apply(std::shared_ptr<MethodChannelService> service, std::string text) {
    try {
        channel::MethodCall call{"getResult", channel::EncodableValue(std::move(text))};
        co_await service->receiveFromHost(std::move(call));
    } catch (const std::invalid_argument &) {
        // A refused configuration: the host hears of it as an error reply.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Applying the keys waits a turn of the event loop.
    static int argc = 1;
    static char name[] = "host_configuration";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    state::Container container;
    auto service = std::make_shared<MethodChannelService>(container);
    QCoro::waitFor(apply(service, std::string(reinterpret_cast<const char *>(data), size)));
    // The keys the update left must be readable.
    container.read(moduleKeysManagerProvider);
    return 0;
}

#include "voqa_components/features/relief/providers/relief_flow_controller.h"

#include "platform/json/value_helpers.h"
#include "voqa_api/resources/relief_resource.h"
#include "voqa_components/services/api_providers.h"

#include <stdexcept>

namespace voqa {

namespace {

using Response = api::ReliefResponse;

QCoro::Task<Response> requestPage(std::shared_ptr<const api::VoqaApi> client, json::Json values,
                                  std::int64_t node, std::int64_t reliefId) {
    co_return co_await client->reliefResource().nextPage(std::move(values), node, reliefId);
}

} // namespace

QCoro::Task<Response> ReliefFlowController::build() {
    auto client = ref().watch(apiClientProvider);
    auto page = requestPage(std::move(client), m_assessmentValues, 0, reliefId);
    co_return co_await std::move(page);
}

QCoro::Task<> ReliefFlowController::fetchNextPage(std::optional<json::Json> values) {
    if (!mounted())
        co_return;
    // A second confirm while the step (or the first page) is on its way would ask twice for one node.
    if (state().isLoading())
        co_return;
    // Nobody awaits a step: the controller stays alive until its request is answered.
    const auto self = shared_from_this();
    std::shared_ptr<const api::VoqaApi> client;
    try {
        client = ref().watch(apiClientProvider);
    } catch (...) {
        setState(state::AsyncValue<Response>::error(std::current_exception()));
        co_return;
    }
    if (values && values->is_object()) {
        for (const auto &[key, value] : values->items())
            m_assessmentValues[key] = value.is_string() ? value.get<std::string>() : jsonText(value);
    }
    const state::AsyncValue<Response> previous = state();
    setState(state::AsyncValue<Response>::loadingFrom(previous, false));
    const Response *current = previous.valueOrNull();
    if (!current || !current->nodeId) {
        setState(state::AsyncValue<Response>::error(
            std::make_exception_ptr(std::logic_error("the relief flow has no current node to go on from"))));
        co_return;
    }
    const state::AliveToken alive = aliveToken();
    auto page = requestPage(std::move(client), m_assessmentValues, *current->nodeId, reliefId);
    std::optional<Response> next;
    std::exception_ptr failure;
    try {
        next = co_await std::move(page);
    } catch (...) {
        failure = std::current_exception();
    }
    // A rebuild meanwhile started the flow again; this answer belongs to the old one.
    if (!alive)
        co_return;
    setState(next ? state::AsyncValue<Response>::data(std::move(*next))
                  : state::AsyncValue<Response>::error(failure));
}

} // namespace voqa

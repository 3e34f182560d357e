#pragma once

// One relief flow, walked one backend-decided step at a time.
//
//     auto provider = reliefFlowControllerProvider(reliefId);   // one controller per relief id, kept
//     container.listen(provider, onChange);                     // AsyncValue<ReliefResponse>
//     container.notifier(provider)->fetchNextPage(answerMap);   // after an assessment node
//     container.notifier(provider)->fetchNextPage();            // after an exercise node
//
// Every request carries all answers given so far. A rebuild (new module keys, so a new client) starts
// again at node 0 with those answers. A step asked for while another is in flight is ignored, and the
// answer of a request made before a rebuild is dropped.

#include "platform/json/json_read.h"
#include "platform/state/state.h"
#include "voqa_api/models/relief_response.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace voqa {

class ReliefFlowController : public state::AsyncNotifier<api::ReliefResponse>,
                             public std::enable_shared_from_this<ReliefFlowController> {
public:
    explicit ReliefFlowController(std::int64_t reliefId) : reliefId(reliefId) {}

    // The flow's first page: node 0 with the answers gathered so far.
    QCoro::Task<api::ReliefResponse> build() override;

    // Merges `values` (an answer map: the text form of each value under its key) into the answers, then
    // asks for the page after the current node. The loading state keeps the current response; a failure,
    // or a current response without a node, is the error state.
    QCoro::Task<> fetchNextPage(std::optional<json::Json> values = std::nullopt);

    // Every answer handed to the flow, in the order first given: assessment id text -> answer text.
    const json::Json &assessmentValues() const { return m_assessmentValues; }

    const std::int64_t reliefId;

private:
    json::Json m_assessmentValues = json::Json::object();
};

// Keep-alive: the flow stands where the user left it for as long as the module runs.
inline const state::NotifierProviderFamily<ReliefFlowController, std::int64_t>
    reliefFlowControllerProvider("reliefFlowControllerProvider", state::Lifetime::KeepAlive);

} // namespace voqa

#pragma once

#include "platform/json/json_read.h"
#include "voqa_api/models/relief_response.h"

#include <QCoro/QCoroTask>

#include <cstdint>

namespace voqa::api {

class VoqaApi;

// The relief endpoint; failures as in AssessmentsResource.
class ReliefResource {
public:
    explicit ReliefResource(const VoqaApi &api) : m_api(api) {}
    const VoqaApi &api() const { return m_api; }

    // Posts {"current_node": currentNode, "assessment_values": assessmentValues} (an object of answer texts
    // by assessment id text) and reads the next page.
    QCoro::Task<ReliefResponse> nextPage(json::Json assessmentValues, std::int64_t currentNode,
                                         std::int64_t reliefId) const;

private:
    const VoqaApi &m_api;
};

} // namespace voqa::api

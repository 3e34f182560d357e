#pragma once

#include "voqa_api/models/model_members.h"

#include <cstdint>
#include <optional>
#include <string>

namespace voqa::api {

using voqa::operator<<;

enum class PageType { assessment, prescription, infographic };

const json::EnumTable<PageType> &voqaEnumTable(PageType);

// The page a relief step shows: an assessment or an exercise by id.
struct Page {
    PageType type = PageType::assessment;
    std::int64_t id = 0;

    static constexpr std::string_view typeName = "Page";
    static constexpr auto fields() {
        return std::tuple{json::requiredField("type", "type", &Page::type),
                          json::requiredField("id", "id", &Page::id)};
    }
    VOQA_MODEL_MEMBERS(Page)
};

// The backend's answer to a relief step.
struct ReliefResponse {
    std::optional<std::int64_t> nodeId;
    std::optional<Page> page;

    static constexpr std::string_view typeName = "ReliefResponse";
    static constexpr auto fields() {
        return std::tuple{json::optionalField("nodeId", "node_id", &ReliefResponse::nodeId),
                          json::optionalField("page", "page", &ReliefResponse::page)};
    }
    VOQA_MODEL_MEMBERS(ReliefResponse)
};

} // namespace voqa::api

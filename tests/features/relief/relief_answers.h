#pragma once

// Backend answers of relief 7's steps.

#include "api_samples.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace voqa::test {

inline const QByteArray kReliefPath = "/api/v1/relief/7/next_page";

// {"node_id": nodeId, "page": {"type": type, "id": id}}; no type gives a null page.
inline Json reliefAnswer(std::optional<std::int64_t> nodeId, const char *type = nullptr,
                         std::int64_t id = 0) {
    Json page = type ? Json{{"type", type}, {"id", id}} : Json();
    return Json{{"node_id", nodeId ? Json(*nodeId) : Json()}, {"page", page}};
}

} // namespace voqa::test

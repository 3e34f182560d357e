#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/route.h"

namespace voqa {

// The first route for a start page, decided on the exact start value alone. "assessment" and "relief"
// without their id open the empty-keys page; a start page whose screen is not part of the module
// opens the directory, as an unknown value does.
navigation::Route startRoute(const std::string &startingPage, std::optional<std::int64_t> assessmentId,
                             std::optional<std::int64_t> reliefId);

// One route from every route factory of the module (start pages, pages opened with an id, pages and
// dialogs pushed from other pages), so a test can load each one's QML.
std::vector<navigation::Route> registeredRoutes();

} // namespace voqa

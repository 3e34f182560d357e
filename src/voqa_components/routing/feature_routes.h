#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "voqa_components/routing/page_route.h"

namespace voqa {

// The main page of each feature, so that one feature opens another's page without including it.
namespace routes {
navigation::Route assessments();
navigation::Route prescriptions();
navigation::Route sessions();
navigation::Route sessionBuilder();
navigation::Route healthDashboard();
navigation::Route healthScore();
navigation::Route directory();
navigation::Route assessment(std::int64_t assessmentId);
navigation::Route assessmentSeries(std::int64_t seriesId);
} // namespace routes

// The main pages opened without an id, by start value. A page joins the module by adding itself here.
const std::map<std::string, navigation::Route (*)()> &featurePages();

// The route of a feature's main page by its start value ("assessments", "prescriptions", ...), or none
// when the module does not hold that page.
std::optional<navigation::Route> featureRoute(const std::string &startValue);

} // namespace voqa

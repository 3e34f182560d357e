/*
 * Builds the route of each feature page from a route name and a module QML file that is checked
 * while compiling. featurePages maps start values to the builders of pages opened without an id,
 * and featureRoute looks a start value up in that map.
 */
#include "voqa_components/routing/feature_routes.h"

namespace voqa {

namespace routes {
navigation::Route assessments() {
    return pageRoute("assessments", componentsQml("AssessmentsPage.qml"));
}
navigation::Route prescriptions() {
    return pageRoute("prescriptions", componentsQml("PrescriptionsPage.qml"));
}
navigation::Route sessions() {
    return pageRoute("minis", componentsQml("SessionsPage.qml"));
}
navigation::Route sessionBuilder() {
    return pageRoute("workout", componentsQml("SessionBuilderPage.qml"));
}
navigation::Route healthDashboard() {
    return pageRoute("movement-health-dashboard", componentsQml("HealthDashboardPage.qml"));
}
navigation::Route healthScore() {
    return pageRoute("health-score", componentsQml("HealthScorePage.qml"));
}
navigation::Route directory() {
    return pageRoute("directory", componentsQml("DirectoryPage.qml"));
}
// The map's entries take no arguments, so routes that need an id cannot be in it. They carry the
// id as a qint64 page property.
navigation::Route assessment(std::int64_t assessmentId) {
    return pageRoute("assessment", componentsQml("AssessmentPage.qml"),
                     {{"assessmentId", QVariant::fromValue(qint64(assessmentId))}});
}
navigation::Route assessmentSeries(std::int64_t seriesId) {
    return pageRoute("assessment-series", componentsQml("AssessmentSeriesPage.qml"),
                     {{"seriesId", QVariant::fromValue(qint64(seriesId))}});
}
} // namespace routes

// Built once on the first call and shared afterwards. directory and health-score have builders but
// no entry here, so featureRoute returns none for them.
const std::map<std::string, navigation::Route (*)()> &featurePages() {
    static const std::map<std::string, navigation::Route (*)()> pages = {
        {"minis", routes::sessions},
        {"assessments", routes::assessments},
        {"workout", routes::sessionBuilder},
        {"prescriptions", routes::prescriptions},
        {"movement-health-dashboard", routes::healthDashboard},
    };
    return pages;
}

// Example: "minis" finds routes::sessions and returns its route named "minis", while an unknown
// value or "directory" gives std::nullopt.
std::optional<navigation::Route> featureRoute(const std::string &startValue) {
    auto it = featurePages().find(startValue);
    if (it == featurePages().end())
        return std::nullopt;
    return it->second();
}

} // namespace voqa

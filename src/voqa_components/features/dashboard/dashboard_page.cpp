/*
 * Builds the dashboard's tiles from a fixed catalogue filtered by the host's dashboard items, and
 * opens a tile's page on tap. HealthDashboardModel::rebuild selects only the dashboardItems list
 * from the module keys, so it reruns when that list changes, and then filters the static
 * catalogue. open maps a key to the health-score route or to a feature's start route.
 */
#include "voqa_components/features/dashboard/dashboard_page.h"

#include <algorithm>

#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/routing/navigator_provider.h"

namespace voqa {

const std::vector<DashboardTile> &dashboardTiles() {
    // A function-local static: it is built once on the first call, and every later call returns
    // the same vector.
    static const std::vector<DashboardTile> tiles = {
        {"assessments", "assets/icon_assessments.svg", "Assessments",
         "Assess your movement health with a short series of functional tests."},
        {"prescriptions", "assets/icon_prescriptions.svg", "Prescriptions",
         "See the best exercises for your body, based on your assessment results."},
        {"workout", "assets/icon_buildr.svg", "Session Builder",
         "Create a session custom-tailored to challenge you at the right level."},
        {"minis", "assets/icon_minis.svg", "Your Sessions",
         "Choose a short pre-made session to improve how you feel, fast."},
        {"health-score", "assets/icon-health-score.svg", "voqa Health Score",
         "Check in on your movement health to see where to focus next."},
    };
    return tiles;
}

std::vector<DashboardTile> shownDashboardTiles(const std::vector<std::string> &items) {
    std::vector<DashboardTile> shown;
    // The catalogue drives the loop, not the items, so the catalogue's order wins and a repeated
    // key adds only one tile. Example: items {"minis", "assessments", "minis", "x"} give
    // assessments then minis.
    for (const DashboardTile &tile : dashboardTiles()) {
        if (std::find(items.begin(), items.end(), tile.key.toStdString()) != items.end())
            shown.push_back(tile);
    }
    return shown;
}

HealthDashboardModel::HealthDashboardModel(QObject *parent) : ViewModel(parent) {}

void HealthDashboardModel::rebuild() {
    const auto items =
        select(moduleKeysManagerProvider, [](const ModuleKeys &keys) { return keys.dashboardItems; });
    m_tiles.setItems(shownDashboardTiles(items));
}

void HealthDashboardModel::open(const QString &key) {
    // The health score is reached only from here; every other tile opens a feature's start page.
    std::optional<navigation::Route> route =
        key == "health-score" ? std::optional(routes::healthScore()) : featureRoute(key.toStdString());
    if (route)
        pageNavigator(*this).push(*route);
}

} // namespace voqa

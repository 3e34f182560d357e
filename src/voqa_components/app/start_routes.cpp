#include "voqa_components/app/start_routes.h"

#include <functional>
#include <map>

#include "voqa_components/common_widgets/assessment/assessment_page.h"
#include "voqa_components/common_widgets/chrome/chrome_routes.h"
#include "voqa_components/common_widgets/chrome/voqa_dialog.h"
#include "voqa_components/common_widgets/prescription/prescription_page.h"
#include "voqa_components/common_widgets/prescription/prescription_preview.h"
#include "voqa_components/features/assessment_series/assessment_series_page.h"
#include "voqa_components/features/assessments/assessments_page.h"
#include "voqa_components/features/dashboard/dashboard_page.h"
#include "voqa_components/features/directory/directory_page.h"
#include "voqa_components/features/health_score/health_score_page.h"
#include "voqa_components/features/prescriptions/prescriptions_page.h"
#include "voqa_components/features/relief/relief_page.h"
#include "voqa_components/features/workout/session/session_exercises_page.h"
#include "voqa_components/features/workout/session_builder/session_builder_page.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"
#include "voqa_components/features/workout/sessions/sessions_page.h"
#include "voqa_components/routing/feature_routes.h"

namespace voqa {

namespace {

using Route = navigation::Route;
using IdRoute = std::function<Route(std::int64_t)>;

// Pages opened with an id ("assessment", "relief").
const std::map<std::string, IdRoute> &idPages() {
    static const std::map<std::string, IdRoute> pages = {
        {"assessment", [](std::int64_t id) { return AssessmentPage::route(id); }},
        {"relief", [](std::int64_t id) { return ReliefPage::route(id); }},
    };
    return pages;
}

// Every other route factory: the start routes chosen outside the maps above, and the pages and
// dialogs that pages push. Factories that take arguments are listed with sample ones.
const std::vector<std::function<Route()>> &otherRoutes() {
    static const std::vector<std::function<Route()>> pages = {
        [] { return DirectoryPage::route(); },
        [] { return ErrorEmptyKeysPage::route(); },
        [] { return VoqaDialog::route(nullptr); },
        [] { return AssessmentSeriesPage::route(1); },
        [] { return AssessmentSeriesCompleteDialog::route(AssessmentInfo{}); },
        [] { return ReliefFlowPage::route(1); },
        [] { return AssessmenInfoDialog::route(api::Assessment{}); },
        [] { return AssessmentCompleteDialog::route(api::Assessment{}); },
        [] { return workout::SessionLoadingPage::route(); },
        [] { return workout::SessionDetailsPage::route(); },
        [] { return HealthScorePage::route(); },
        [] { return PrescriptionPage::route(0, 1); },
        [] { return PrescriptionPreview::route(1, api::PrescribedExercise{}); },
        [] { return workout::SessionExercisesPage::route(); },
    };
    return pages;
}

} // namespace

std::vector<Route> registeredRoutes() {
    std::vector<Route> routes;
    for (const auto &[value, make] : featurePages())
        routes.push_back(make());
    for (const auto &[value, make] : idPages())
        routes.push_back(make(1));
    for (const auto &make : otherRoutes())
        routes.push_back(make());
    return routes;
}

Route startRoute(const std::string &startingPage, std::optional<std::int64_t> assessmentId,
                 std::optional<std::int64_t> reliefId) {
    static const char *order[] = {"assessments", "assessment", "prescriptions",
                                  "workout",     "minis",      "movement-health-dashboard",
                                  "relief"};
    for (const char *value : order) {
        if (startingPage != value)
            continue;
        if (startingPage == "assessment" || startingPage == "relief") {
            const auto id = startingPage == "assessment" ? assessmentId : reliefId;
            if (!id)
                return ErrorEmptyKeysPage::route();
            auto it = idPages().find(startingPage);
            if (it != idPages().end())
                return it->second(*id);
        } else if (auto route = featureRoute(startingPage)) {
            return *route;
        }
        break;
    }
    return DirectoryPage::route();
}

} // namespace voqa

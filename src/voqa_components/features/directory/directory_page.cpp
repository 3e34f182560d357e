#include "voqa_components/features/directory/directory_page.h"

#include "voqa_components/app/module_bridge.h"
#include "voqa_components/app/start_routes.h"

namespace voqa {

namespace {
void open(const char *page) {
    auto *navigator = appNavigator();
    if (!navigator)
        return;
    if (auto route = featureRoute(page))
        navigator->push(*route);
}
} // namespace

void DirectoryModel::openAssessments() {
    open("assessments");
}
void DirectoryModel::openPrescriptions() {
    open("prescriptions");
}

} // namespace voqa

#include "voqa_components/persistence/module_keys.h"

#include <stdexcept>

namespace voqa {

namespace {

template <typename T> bool samePointee(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b) {
    if (a == b)
        return true;
    return a && b && *a == *b;
}

void combine(std::size_t &seed, std::size_t h) {
    seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

ModuleKeys ModuleKeys::copyWith(const Patch &p) const {
    ModuleKeys k = *this;
    if (p.apiBaseUrl)
        k.apiBaseUrl = *p.apiBaseUrl;
    if (p.apiKey)
        k.apiKey = *p.apiKey;
    if (p.assessmentId)
        k.assessmentId = p.assessmentId;
    if (p.colors)
        k.colors = p.colors;
    if (p.dashboardItems)
        k.dashboardItems = *p.dashboardItems;
    if (p.fontFamily)
        k.fontFamily = *p.fontFamily;
    if (p.isAppBarTransparent)
        k.isAppBarTransparent = *p.isAppBarTransparent;
    if (p.primaryColor)
        k.primaryColor = *p.primaryColor;
    if (p.reliefId)
        k.reliefId = p.reliefId;
    if (p.startingPage)
        k.startingPage = *p.startingPage;
    if (p.textStyles)
        k.textStyles = p.textStyles;
    if (p.userId)
        k.userId = *p.userId;
    if (p.workoutCategories)
        k.workoutCategories = p.workoutCategories;
    return k;
}

bool ModuleKeys::operator==(const ModuleKeys &o) const {
    return apiKey == o.apiKey && userId == o.userId && assessmentId == o.assessmentId &&
           isAppBarTransparent == o.isAppBarTransparent && fontFamily == o.fontFamily &&
           primaryColor == o.primaryColor && startingPage == o.startingPage && apiBaseUrl == o.apiBaseUrl &&
           samePointee(textStyles, o.textStyles) && samePointee(colors, o.colors) &&
           samePointee(workoutCategories, o.workoutCategories) && reliefId == o.reliefId &&
           dashboardItems == o.dashboardItems;
}

std::size_t ModuleKeys::hash() const {
    std::size_t seed = 0;
    const std::hash<std::string> hs;
    combine(seed, hs(apiKey));
    combine(seed, hs(userId));
    combine(seed, assessmentId ? std::hash<std::int64_t>()(*assessmentId) : 0);
    combine(seed, isAppBarTransparent);
    combine(seed, hs(fontFamily));
    combine(seed, hs(primaryColor));
    combine(seed, hs(startingPage));
    combine(seed, hs(apiBaseUrl));
    combine(seed, textStyles ? std::hash<Json>()(*textStyles) : 0);
    combine(seed, colors ? std::hash<Json>()(*colors) : 0);
    if (workoutCategories)
        for (const auto &c : *workoutCategories)
            combine(seed, std::hash<Json>()(c));
    combine(seed, reliefId ? std::hash<std::int64_t>()(*reliefId) : 0);
    for (const auto &d : dashboardItems)
        combine(seed, hs(d));
    return seed;
}

void ModuleKeysManager::updateModuleKeys(const ModuleKeysUpdate &u) {
    std::vector<std::string> items;
    if (u.dashboardItems) {
        for (const auto &item : *u.dashboardItems) {
            if (!item.is_string())
                throw std::invalid_argument("type '" + std::string(item.type_name()) +
                                            "' is not a subtype of type 'String' in \"dashboard_items\"");
            items.push_back(item.get<std::string>());
        }
    } else {
        items = ModuleKeys::defaultDashboardItems();
    }
    ModuleKeys::Patch p{u.apiBaseUrl,       u.apiKey,       u.assessmentId,        u.colors,
                        std::move(items),   u.fontFamily,   u.isAppBarTransparent, u.primaryColor,
                        u.reliefId,         u.startingPage, u.textStyles,          u.userId,
                        u.workoutCategories};
    setState(state().copyWith(p));
}

} // namespace voqa

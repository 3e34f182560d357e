#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/state/state.h"

namespace voqa {

using Json = nlohmann::ordered_json;

// The thirteen configuration values, each optional, with dashboard items of type `Items`.
template <typename Items> struct ModuleKeysFields {
    std::optional<std::string> apiBaseUrl;
    std::optional<std::string> apiKey;
    std::optional<std::int64_t> assessmentId;
    std::shared_ptr<const Json> colors;
    std::optional<Items> dashboardItems;
    std::optional<std::string> fontFamily;
    std::optional<bool> isAppBarTransparent;
    std::optional<std::string> primaryColor;
    std::optional<std::int64_t> reliefId;
    std::optional<std::string> startingPage;
    std::shared_ptr<const Json> textStyles;
    std::optional<std::string> userId;
    std::shared_ptr<const std::vector<Json>> workoutCategories;
};

// The host's configuration merged over built-in defaults. The map and list fields are shared
// immutable values: a selection compares them by identity, so a newly sent map counts as a change.
struct ModuleKeys {
    std::string apiKey;
    std::string userId;
    std::optional<std::int64_t> assessmentId;
    bool isAppBarTransparent = false;
    std::string fontFamily = "Montserrat";
    std::string primaryColor = "#3E66B9";
    std::string startingPage = "directory";
    std::string apiBaseUrl;
    std::shared_ptr<const Json> textStyles;
    std::shared_ptr<const Json> colors;
    std::shared_ptr<const std::vector<Json>> workoutCategories;
    std::optional<std::int64_t> reliefId;
    std::vector<std::string> dashboardItems = defaultDashboardItems();

    static std::vector<std::string> defaultDashboardItems() {
        return {"assessments", "prescriptions", "workout", "minis", "health-score"};
    }

    // Every member given replaces its field; none can be set back to "none".
    using Patch = ModuleKeysFields<std::vector<std::string>>;
    ModuleKeys copyWith(const Patch &patch) const;

    bool operator==(const ModuleKeys &other) const;
    std::size_t hash() const;
    std::string toString() const { return "ModuleKeys"; }
};

// The values the channel handler passes on; dashboard items arrive as JSON values and are checked here.
using ModuleKeysUpdate = ModuleKeysFields<std::vector<Json>>;

// Whether listeners are told of a replacement: a newly sent map or list counts as a change even with
// the same content, as selections of those fields compare them by identity.
inline bool valuesEqual(const ModuleKeys &a, const ModuleKeys &b) {
    return a.textStyles == b.textStyles && a.colors == b.colors &&
           a.workoutCategories == b.workoutCategories && a == b;
}

class ModuleKeysManager : public state::Notifier<ModuleKeys> {
public:
    ModuleKeys build() override { return ModuleKeys{}; }
    // Fails as a whole (state unchanged) when a dashboard item is not a text.
    void updateModuleKeys(const ModuleKeysUpdate &update);
};

inline const state::NotifierProvider<ModuleKeysManager> moduleKeysManagerProvider("moduleKeysManagerProvider",
                                                                                  state::Lifetime::KeepAlive);

} // namespace voqa

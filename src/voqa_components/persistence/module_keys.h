#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json/value_model.h"
#include "platform/state/state.h"

namespace voqa {

using Json = nlohmann::ordered_json;

struct ModuleKeys;
struct ModuleKeysUpdate;

// The thirteen configuration values as the host sends them, each optional.
struct ModuleKeysUpdate {
    std::optional<std::string> apiBaseUrl;
    std::optional<std::string> apiKey;
    std::optional<std::int64_t> assessmentId;
    std::shared_ptr<const Json> colors;
    std::optional<std::vector<Json>> dashboardItems; // checked when applied: each must be a text
    std::optional<std::string> fontFamily;
    std::optional<bool> isAppBarTransparent;
    std::optional<std::string> primaryColor;
    std::optional<std::int64_t> reliefId;
    std::optional<std::string> startingPage;
    std::shared_ptr<const Json> textStyles;
    std::optional<std::string> userId;
    std::shared_ptr<const std::vector<Json>> workoutCategories;
};

// Where a value sits in the host's configuration.
enum class KeySection { Top, Theme };

// One configuration value: its name in the host's configuration and where it sits there, whether the
// channel empties it when the host leaves it out (otherwise it is kept), and its member in the keys and
// in an update.
template <class Value, class Given_> struct ModuleKeyField {
    using Given = Given_;
    std::string_view name;
    KeySection section;
    bool emptiedWhenLeftOut;
    Value ModuleKeys::*member;
    Given ModuleKeysUpdate::*given;
};

template <class Value, class Given>
constexpr auto moduleKeyField(std::string_view name, KeySection section, bool emptiedWhenLeftOut,
                              Value ModuleKeys::*member, Given ModuleKeysUpdate::*given) {
    return ModuleKeyField<Value, Given>{name, section, emptiedWhenLeftOut, member, given};
}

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

    // Every member given replaces its field; none can be set back to "none". Dashboard items not given
    // are the default list; one that is not a text fails the whole (std::invalid_argument).
    ModuleKeys copyWith(const ModuleKeysUpdate &update) const;

    // In the order the channel reads them.
    static constexpr std::string_view typeName = "ModuleKeys";
    static constexpr auto fields() {
        using K = ModuleKeys;
        using U = ModuleKeysUpdate;
        constexpr auto top = KeySection::Top;
        return std::tuple{
            moduleKeyField("text_styles", KeySection::Theme, false, &K::textStyles, &U::textStyles),
            moduleKeyField("colors", KeySection::Theme, false, &K::colors, &U::colors),
            moduleKeyField("apiKey", top, true, &K::apiKey, &U::apiKey),
            moduleKeyField("userId", top, true, &K::userId, &U::userId),
            moduleKeyField("assessmentId", top, false, &K::assessmentId, &U::assessmentId),
            moduleKeyField("primaryColor", top, false, &K::primaryColor, &U::primaryColor),
            moduleKeyField("isAppBarTransparent", top, false, &K::isAppBarTransparent,
                           &U::isAppBarTransparent),
            moduleKeyField("fontFamily", top, false, &K::fontFamily, &U::fontFamily),
            moduleKeyField("startingPage", top, false, &K::startingPage, &U::startingPage),
            moduleKeyField("apiBaseUrl", top, false, &K::apiBaseUrl, &U::apiBaseUrl),
            moduleKeyField("workout_categories", top, true, &K::workoutCategories, &U::workoutCategories),
            moduleKeyField("reliefId", top, false, &K::reliefId, &U::reliefId),
            moduleKeyField("dashboard_items", top, false, &K::dashboardItems, &U::dashboardItems),
        };
    }
    // Maps and lists compare and hash by what they hold.
    bool operator==(const ModuleKeys &other) const { return json::modelEquals(*this, other); }
    std::size_t hash() const { return json::hashModel(*this); }
    // The keys carry the host's API key: their text form names the type only.
    std::string toString() const { return "ModuleKeys"; }
};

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

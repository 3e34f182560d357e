#include "voqa_components/persistence/module_keys.h"

#include <stdexcept>

namespace voqa {

namespace {

// A value given replaces its member: an optional's value, a shared value as it is.
template <class Value, class Given> void putGiven(Value &member, const Given &given) {
    if (!given)
        return;
    if constexpr (std::is_assignable_v<Value &, const Given &>)
        member = given;
    else
        member = *given;
}

// Dashboard items arrive as JSON values: each must be a text; none given is the default list.
void putGiven(std::vector<std::string> &member, const std::optional<std::vector<Json>> &given) {
    if (!given) {
        member = ModuleKeys::defaultDashboardItems();
        return;
    }
    std::vector<std::string> items;
    for (const auto &item : *given) {
        if (!item.is_string())
            throw std::invalid_argument("type '" + std::string(item.type_name()) +
                                        "' is not a subtype of type 'String' in \"dashboard_items\"");
        items.push_back(item.get<std::string>());
    }
    member = std::move(items);
}

} // namespace

ModuleKeys ModuleKeys::copyWith(const ModuleKeysUpdate &update) const {
    ModuleKeys keys = *this;
    std::apply([&](const auto &...field) { (putGiven(keys.*field.member, update.*field.given), ...); },
               fields());
    return keys;
}

void ModuleKeysManager::updateModuleKeys(const ModuleKeysUpdate &update) {
    setState(state().copyWith(update));
}

} // namespace voqa

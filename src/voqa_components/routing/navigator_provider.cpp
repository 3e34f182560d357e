#include "voqa_components/routing/navigator_provider.h"

namespace voqa {

navigation::Navigator *navigatorOf(state::Container &container) {
    return container.read(navigatorProvider)->navigator();
}

void supplyNavigator(state::Container &container, navigation::Navigator *navigator) {
    container.read(navigatorProvider)->setNavigator(navigator);
}

state::Override navigatorOverride(navigation::Navigator &navigator) {
    // Watched from now on, so a navigator gone before the scope first asks is found gone.
    return navigatorProvider.overrideWithValue(std::make_shared<NavigatorSlot>(&navigator));
}

} // namespace voqa

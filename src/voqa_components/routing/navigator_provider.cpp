/*
 * Reads and fills the container's navigator slot, and turns it into the page navigator that a view
 * model or QML object acts through. When the caller sits on no page, it falls back to the
 * navigator's top entry.
 */
#include "voqa_components/routing/navigator_provider.h"

namespace voqa {

navigation::Navigator *navigatorOf(state::Container &container) {
    return container.read(navigatorProvider)->navigator();
}

void supplyNavigator(state::Container &container, navigation::Navigator *navigator) {
    container.read(navigatorProvider)->setNavigator(navigator);
}

namespace {
navigation::PageNavigator topOf(navigation::Navigator *navigator) {
    return navigator ? navigation::PageNavigator(navigator, navigator->topEntryId())
                     : navigation::PageNavigator();
}
} // namespace

// The first unbound call binds the view model to the route then on top and stores it. Later calls
// keep acting for that route even after other pages are pushed.
navigation::PageNavigator pageNavigator(state::ViewModel &viewModel) {
    if (navigation::PageNavigator page = viewModel.page(); page.isBound())
        return page;
    viewModel.setPage(topOf(navigatorOf(viewModel.container())));
    return viewModel.page();
}

navigation::PageNavigator pageNavigator(const QObject *object, state::Container *container) {
    if (navigation::PageNavigator page = navigation::PageNavigator::of(object); page.isBound())
        return page;
    return container ? topOf(navigatorOf(*container)) : navigation::PageNavigator();
}

state::Override navigatorOverride(navigation::Navigator &navigator) {
    // Watched from now on, so a navigator gone before the scope first asks is found gone.
    return navigatorProvider.overrideWithValue(std::make_shared<NavigatorSlot>(&navigator));
}

} // namespace voqa

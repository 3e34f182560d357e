#pragma once

#include <QPointer>
#include <memory>

#include "platform/navigation/navigator.h"
#include "platform/navigation/page_navigator.h"
#include "platform/state/providers.h"
#include "platform/state/view_model.h"

namespace voqa {

// Where the view models of one container find the navigator their pages are on. It holds the
// navigator weakly: once the navigator is gone, they find none and do nothing.
class NavigatorSlot {
public:
    NavigatorSlot() = default;
    explicit NavigatorSlot(navigation::Navigator *navigator) : m_navigator(navigator) {}
    navigation::Navigator *navigator() const { return m_navigator; }
    void setNavigator(navigation::Navigator *navigator) { m_navigator = navigator; }

private:
    QPointer<navigation::Navigator> m_navigator;
};

// Empty until a navigator is supplied: the container exists before the root application makes its
// navigator. A scope that has a navigator of its own overrides it (see navigatorOverride).
inline const state::Provider<std::shared_ptr<NavigatorSlot>>
    navigatorProvider("navigatorProvider", state::Lifetime::KeepAlive,
                      [](state::Ref &) { return std::make_shared<NavigatorSlot>(); });

// The navigator given to `container`, or to its parent when it has no override of its own; or none.
navigation::Navigator *navigatorOf(state::Container &container);

// Gives `navigator` to the view models of `container` and of its scopes that have none of their own.
// Given to a scope without an override of its own, it goes to the scope's parent.
void supplyNavigator(state::Container &container, navigation::Navigator *navigator);

// How a view model navigates: as the page its item belongs to. A view model made outside any page (a
// test drives one without a window) acts for the route on top of its container's navigator when it
// first navigates, and for that route from then on.
navigation::PageNavigator pageNavigator(state::ViewModel &viewModel);

// The same for any QML object of a page (the `Navigation` attached type), over `container`'s navigator.
navigation::PageNavigator pageNavigator(const QObject *object, state::Container *container);

// The override of a container or scope that has a navigator of its own.
state::Override navigatorOverride(navigation::Navigator &navigator);

} // namespace voqa

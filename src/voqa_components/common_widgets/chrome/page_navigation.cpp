#include "voqa_components/common_widgets/chrome/page_navigation.h"

#include <QMetaMethod>
#include <QQuickItem>

#include "platform/state/container.h"
#include "voqa_components/common_widgets/chrome/voqa_dialog.h"
#include "voqa_components/routing/navigator_provider.h"

namespace voqa {

NavigationAttached::NavigationAttached(QObject *attachee) : BackTaker(attachee) {}

navigation::PageNavigator NavigationAttached::page() const {
    state::Container *container = state::Container::of(parent());
    return pageNavigator(parent(), container ? container : state::Container::root());
}

void NavigationAttached::pop(const QVariant &result) {
    page().pop(result);
}

void NavigationAttached::back() {
    page().back();
}

void NavigationAttached::exitSDK() {
    page().leave();
}

void NavigationAttached::showDialog(QQmlComponent *content, const QVariantMap &properties) {
    if (content)
        page().push(VoqaDialog::route(content, properties));
}

bool NavigationAttached::takesBack() const {
    if (!isSignalConnected(QMetaMethod::fromSignal(&NavigationAttached::backRequested)))
        return false;
    auto *item = qobject_cast<QQuickItem *>(parent());
    return !item || item->isVisible();
}

} // namespace voqa

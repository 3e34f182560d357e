#include "voqa_components/app/module_bridge.h"

#include "platform/state/container.h"
#include "voqa_components/common_widgets/chrome/voqa_dialog.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/services/host_channel/method_channel_service.h"

namespace voqa {

namespace {
// QML's module singleton has no scope: it acts on the module's container and its navigator.
navigation::Navigator *moduleNavigator() {
    auto *container = state::Container::root();
    return container ? navigatorOf(*container) : nullptr;
}
} // namespace

void Module::exitSDK() {
    if (auto *container = state::Container::root())
        voqa::exitSDK(*container);
}

void Module::back() {
    navigation::Navigator *navigator = moduleNavigator();
    if (navigator && navigator->canPop())
        navigator->pop();
    else
        exitSDK();
}

void Module::pop(const QVariant &result) {
    if (navigation::Navigator *navigator = moduleNavigator())
        navigator->pop(result);
}

} // namespace voqa

namespace voqa {

void Module::showDialog(QQmlComponent *content, const QVariantMap &properties, const QJSValue &closeAction) {
    navigation::Navigator *navigator = moduleNavigator();
    if (navigator && content)
        VoqaDialog::show(*navigator, content, properties, closeAction);
}

} // namespace voqa

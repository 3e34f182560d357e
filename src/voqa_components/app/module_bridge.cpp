#include "voqa_components/app/module_bridge.h"

#include "platform/state/container.h"
#include "voqa_components/common_widgets/chrome/voqa_dialog.h"
#include "voqa_components/services/host_channel/method_channel_service.h"

namespace voqa {

void Module::exitSDK() {
    if (auto *container = state::Container::root())
        voqa::exitSDK(*container);
}

void Module::back() {
    navigation::Navigator *navigator = appNavigator();
    if (navigator && navigator->canPop())
        navigator->pop();
    else
        exitSDK();
}

void Module::pop(const QVariant &result) {
    if (navigation::Navigator *navigator = appNavigator())
        navigator->pop(result);
}

} // namespace voqa

namespace voqa {

void Module::showDialog(QQmlComponent *content, const QVariantMap &properties, const QJSValue &closeAction) {
    navigation::Navigator *navigator = appNavigator();
    if (navigator && content)
        VoqaDialog::show(*navigator, content, properties, closeAction);
}

} // namespace voqa

#include "voqa_components/app/module_bridge.h"

#include "platform/state/container.h"
#include "voqa_components/common_widgets/chrome/voqa_dialog.h"
#include "voqa_components/services/host_channel/method_channel_service.h"

namespace voqa {

namespace {
QPointer<navigation::Navigator> g_navigator;
}

navigation::Navigator *appNavigator() {
    return g_navigator;
}
void setAppNavigator(navigation::Navigator *navigator) {
    g_navigator = navigator;
}

void Module::exitSDK() {
    if (auto *container = state::Container::root())
        voqa::exitSDK(*container);
}

void Module::back() {
    if (g_navigator && g_navigator->canPop())
        g_navigator->pop();
    else
        exitSDK();
}

void Module::pop(const QVariant &result) {
    if (g_navigator)
        g_navigator->pop(result);
}

} // namespace voqa

namespace voqa {

void Module::showDialog(QQmlComponent *content, const QVariantMap &properties, const QJSValue &closeAction) {
    if (g_navigator && content)
        VoqaDialog::show(*g_navigator, content, properties, closeAction);
}

} // namespace voqa

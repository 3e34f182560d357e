#include "voqa_components/app/app_model.h"

#include "voqa_components/app/module_bridge.h"
#include "voqa_components/app/start_routes.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/services/host_channel/method_channel_service.h"

namespace voqa {

AppModel::AppModel(QObject *parent)
    : ViewModel(parent), navigator_(std::make_unique<navigation::Navigator>()) {
    navigator_->setLeaveHandler([] {
        if (auto *container = state::Container::root())
            exitSDK(*container);
    });
    setAppNavigator(navigator_.get());
}

AppModel::~AppModel() {
    adapter_.reset();
    if (appNavigator() == navigator_.get())
        setAppNavigator(nullptr);
}

void AppModel::setStackView(QQuickItem *view) {
    if (stackView_ == view)
        return;
    stackView_ = view;
    adapter_.reset();
    if (view)
        adapter_ = std::make_unique<navigation::StackViewAdapter>(*navigator_, view);
    emit stackViewChanged();
}

void AppModel::rebuild() {
    const auto page = select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.startingPage; });
    const QString key = "key-" + QString::fromStdString(page);
    if (key == appKey_)
        return;
    appKey_ = key;
    // The ids are read as they stand when the stack is made; later id changes alone do not reopen it.
    const ModuleKeys keys = read(moduleKeysManagerProvider);
    navigator_->reset(startRoute(page, keys.assessmentId, keys.reliefId));
    emit appKeyChanged();
}

} // namespace voqa

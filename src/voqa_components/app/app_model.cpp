#include "voqa_components/app/app_model.h"

#include "voqa_components/app/start_routes.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/services/host_channel/method_channel_service.h"

namespace voqa {

AppModel::AppModel(QObject *parent)
    : ViewModel(parent), m_navigator(std::make_unique<navigation::Navigator>()) {
    // Leaving reports this run's counters: the container of the application that owns the navigator.
    m_navigator->setLeaveHandler([this] { exitSDK(container()); });
}

AppModel::~AppModel() {
    m_adapter.reset();
}

void AppModel::setStackView(QQuickItem *view) {
    if (m_stackView == view)
        return;
    m_stackView = view;
    m_adapter.reset();
    if (view)
        m_adapter = std::make_unique<navigation::StackViewAdapter>(*m_navigator, view);
    emit stackViewChanged();
}

void AppModel::rebuild() {
    // The container's view models navigate on this navigator; they find none once it is gone.
    supplyNavigator(container(), m_navigator.get());
    const auto page = select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.startingPage; });
    const QString key = "key-" + QString::fromStdString(page);
    if (key == m_appKey)
        return;
    m_appKey = key;
    // The ids are read as they stand when the stack is made; later id changes alone do not reopen it.
    const ModuleKeys keys = read(moduleKeysManagerProvider);
    m_navigator->reset(startRoute(page, keys.assessmentId, keys.reliefId));
    emit appKeyChanged();
}

} // namespace voqa

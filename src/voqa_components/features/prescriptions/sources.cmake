# Prescriptions: the list page, which opens the prescription player.
list(APPEND VOQA_COMPONENTS_CPP
    features/prescriptions/prescriptions_page.h features/prescriptions/prescriptions_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/prescriptions/PrescriptionsPage.qml)

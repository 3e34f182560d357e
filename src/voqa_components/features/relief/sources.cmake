# The relief flow: its controller, the welcome, flow and end pages, and the two node views.
list(APPEND VOQA_COMPONENTS_CPP
    features/relief/providers/relief_flow_controller.h
    features/relief/providers/relief_flow_controller.cpp
    features/relief/relief_page.h
    features/relief/relief_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/relief/ReliefFrame.qml
    features/relief/ReliefPage.qml
    features/relief/ReliefFlowPage.qml
    features/relief/ReliefFlowSuccessPage.qml
    features/relief/ReliefAssessment.qml
    features/relief/ReliefPrescription.qml)

# Choosing a session by answering the builder's questions, and generating it.
list(APPEND VOQA_COMPONENTS_CPP
    features/workout/session_builder/providers/buildr_session_providers.h
    features/workout/session_builder/providers/buildr_session_providers.cpp
    features/workout/session_builder/session_builder_page.h features/workout/session_builder/session_builder_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/workout/session_builder/SessionBuilderPage.qml features/workout/session_builder/CustomRectableButton.qml
    features/workout/session_builder/SessionBuilderLoading.qml features/workout/session_builder/SessionBuilderInput.qml)

# The generation's loading page and the generated session's overview.
list(APPEND VOQA_COMPONENTS_CPP
    features/workout/session_loading/session_loading_page.h features/workout/session_loading/session_loading_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/workout/session_loading/SessionLoadingPage.qml features/workout/session_loading/SessionDetailsPage.qml
    features/workout/session_loading/SessionDetailsContent.qml)

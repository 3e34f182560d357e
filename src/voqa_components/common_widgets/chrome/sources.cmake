list(APPEND VOQA_COMPONENTS_CPP common_widgets/chrome/chrome_routes.h common_widgets/chrome/voqa_dialog.h
    common_widgets/chrome/voqa_dialog.cpp common_widgets/chrome/page_navigation.h
    common_widgets/chrome/page_navigation.cpp)
list(APPEND VOQA_COMPONENTS_QML
    common_widgets/chrome/RoundedButton.qml common_widgets/chrome/CustomBackButton.qml
    common_widgets/chrome/CustomCloseButton.qml common_widgets/chrome/CloseSdkButton.qml
    common_widgets/chrome/VoqaScaffold.qml common_widgets/chrome/StackScaffold.qml
    common_widgets/chrome/AppBarSpacing.qml common_widgets/chrome/VoqaButton.qml
    common_widgets/chrome/VoqaDialog.qml common_widgets/chrome/AlertDialogView.qml
    common_widgets/chrome/ErrorScreen.qml common_widgets/chrome/AsyncView.qml
    common_widgets/chrome/ErrorEmptyKeysPage.qml
    common_widgets/chrome/PoweredByBottom.qml)
list(APPEND VOQA_COMPONENTS_LIBS voqa_platform_qml voqa_platform_qmlplugin voqa_platform_navigation
    voqa_platform_state)

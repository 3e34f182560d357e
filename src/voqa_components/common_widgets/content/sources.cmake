# Content widgets and placeholders: cards, cached images, empty states, the done badge, instruction
# steps, check-box rows, the answer slider and loading skeletons, with the shared shadow rule.
list(APPEND VOQA_COMPONENTS_CPP
    common_widgets/content/shadows.h common_widgets/content/shadows.cpp)
list(APPEND VOQA_COMPONENTS_QML
    common_widgets/content/CachedImage.qml
    common_widgets/content/CapsuleGradient.qml
    common_widgets/content/CircleCheckboxListTile.qml
    common_widgets/content/CircularProgressIndicator.qml
    common_widgets/content/CornerRect.qml
    common_widgets/content/CustomSlider.qml
    common_widgets/content/ElevationShadow.qml
    common_widgets/content/EmptyImage.qml
    common_widgets/content/EmptyVideo.qml
    common_widgets/content/GridContentPlaceholder.qml
    common_widgets/content/IconStatus.qml
    common_widgets/content/InkArea.qml
    common_widgets/content/InstructionsList.qml
    common_widgets/content/ListTileContentPlaceholder.qml
    common_widgets/content/RoundedContainer.qml
    common_widgets/content/ThemedShadow.qml
    common_widgets/content/TitlePlaceholder.qml)
list(APPEND VOQA_COMPONENTS_LIBS voqa_platform_qml voqa_platform_qmlplugin)

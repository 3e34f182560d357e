# The radio expansion panel list and the expanded tile list.
list(APPEND VOQA_COMPONENTS_CPP
    common_widgets/lists/radio_expansion_state.h common_widgets/lists/radio_expansion_state.cpp
    common_widgets/lists/expanded_tile.h common_widgets/lists/expanded_tile.cpp)
list(APPEND VOQA_COMPONENTS_QML
    common_widgets/lists/ExpandedTile.qml
    common_widgets/lists/ExpandedTileList.qml
    common_widgets/lists/ExpandedTileThemeData.qml
    common_widgets/lists/VoqaExpandIcon.qml
    common_widgets/lists/VoqaExpansionPanelList.qml
    common_widgets/lists/VoqaExpansionPanelRadio.qml)

# Small widgets of the workout screens.
list(APPEND VOQA_COMPONENTS_QML features/workout/widgets/CardListTile.qml features/workout/widgets/IconLabel.qml
    features/workout/widgets/ListItemExercise.qml
    features/workout/widgets/RoundedClip.qml features/workout/widgets/ShadowText.qml)

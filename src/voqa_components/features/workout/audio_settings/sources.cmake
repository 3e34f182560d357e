# The workout player's audio preferences and their settings sheet.
list(APPEND VOQA_COMPONENTS_CPP features/workout/audio_settings/audio_settings.h
    features/workout/audio_settings/audio_settings.cpp)
list(APPEND VOQA_COMPONENTS_QML features/workout/audio_settings/AudioSettingsContent.qml)

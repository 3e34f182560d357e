# The exercise players' audio preferences and their settings sheet.
list(APPEND VOQA_COMPONENTS_CPP shared/audio_settings/audio_settings.h
    shared/audio_settings/audio_settings.cpp)
list(APPEND VOQA_COMPONENTS_QML shared/audio_settings/AudioSettingsContent.qml)

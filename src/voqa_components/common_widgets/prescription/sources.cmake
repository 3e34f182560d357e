# The prescription player, shared by the prescriptions list and the relief flow: the neighbours of a
# prescription, the player page with its preview and its own audio settings.
list(APPEND VOQA_COMPONENTS_CPP
    common_widgets/prescription/providers/prescriptions_providers.h
    common_widgets/prescription/providers/prescriptions_providers.cpp
    common_widgets/prescription/providers/prescribed_exercise_provider.h
    common_widgets/prescription/providers/prescribed_exercise_provider.cpp
    common_widgets/prescription/providers/prescription_audio_settings.h
    common_widgets/prescription/prescribed_exercise_value.h
    common_widgets/prescription/prescription_page.h common_widgets/prescription/prescription_page.cpp
    common_widgets/prescription/prescription_player.h common_widgets/prescription/prescription_player.cpp
    common_widgets/prescription/prescription_preview.h common_widgets/prescription/prescription_preview.cpp
    common_widgets/prescription/prescription_audio_settings_sheet.h)
list(APPEND VOQA_COMPONENTS_QML
    common_widgets/prescription/PrescriptionPage.qml
    common_widgets/prescription/PrescriptionScreen.qml
    common_widgets/prescription/PrescriptionContent.qml
    common_widgets/prescription/PrescriptionLoading.qml
    common_widgets/prescription/PrescriptionPreviewDialog.qml
    common_widgets/prescription/PrescriptionAudioSettingsContent.qml)
list(APPEND VOQA_COMPONENTS_LIBS voqa_prescriptions_repository voqa_platform_state voqa_platform_media)

# Prescriptions: the list provider and the neighbours of a prescription, the list page, the player
# with its preview and its own audio settings.
list(APPEND VOQA_COMPONENTS_CPP
    features/prescriptions/providers/prescriptions_providers.h
    features/prescriptions/providers/prescriptions_providers.cpp
    features/prescriptions/providers/prescribed_exercise_provider.h
    features/prescriptions/providers/prescribed_exercise_provider.cpp
    features/prescriptions/providers/prescription_audio_settings.h
    features/prescriptions/prescribed_exercise_value.h
    features/prescriptions/prescriptions_page.h features/prescriptions/prescriptions_page.cpp
    features/prescriptions/prescription_page.h features/prescriptions/prescription_page.cpp
    features/prescriptions/prescription_player.h features/prescriptions/prescription_player.cpp
    features/prescriptions/prescription_preview.h features/prescriptions/prescription_preview.cpp
    features/prescriptions/prescription_audio_settings_sheet.h)
list(APPEND VOQA_COMPONENTS_QML
    features/prescriptions/PrescriptionsPage.qml
    features/prescriptions/PrescriptionPage.qml
    features/prescriptions/PrescriptionScreen.qml
    features/prescriptions/PrescriptionContent.qml
    features/prescriptions/PrescriptionLoading.qml
    features/prescriptions/PrescriptionPreviewDialog.qml
    features/prescriptions/PrescriptionAudioSettingsContent.qml)
list(APPEND VOQA_COMPONENTS_LIBS voqa_prescriptions_repository voqa_platform_state voqa_platform_media)

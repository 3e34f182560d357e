# Prescriptions: the list provider and the neighbours of a prescription.
list(APPEND VOQA_COMPONENTS_CPP
    features/prescriptions/providers/prescriptions_providers.h
    features/prescriptions/providers/prescriptions_providers.cpp)
list(APPEND VOQA_COMPONENTS_LIBS voqa_prescriptions_repository voqa_platform_state)

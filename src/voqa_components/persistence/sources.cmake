list(APPEND VOQA_COMPONENTS_CORE_CPP
    persistence/module_keys.h persistence/module_keys.cpp persistence/usage_data.h persistence/usage_data.cpp)
list(APPEND VOQA_COMPONENTS_CORE_LIBS voqa_platform_state)

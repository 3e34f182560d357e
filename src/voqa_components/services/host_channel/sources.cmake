list(APPEND VOQA_COMPONENTS_CORE_CPP
    services/host_channel/module_platform.h services/host_channel/method_channel_service.h
    services/host_channel/method_channel_service.cpp)
list(APPEND VOQA_COMPONENTS_CORE_LIBS voqa_platform_channel voqa_platform_system)

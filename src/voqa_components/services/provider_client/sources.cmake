list(APPEND VOQA_COMPONENTS_CORE_CPP
    services/provider_client/plain_exception.h services/provider_client/plain_exception.cpp
    services/provider_client/provider_client.h services/provider_client/provider_client.cpp)
list(APPEND VOQA_COMPONENTS_CORE_LIBS voqa_platform_http voqa_platform_json voqa_platform_state)

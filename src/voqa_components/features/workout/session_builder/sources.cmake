# Choosing a session by answering the builder's questions, and generating it.
list(APPEND VOQA_COMPONENTS_CPP
    features/workout/session_builder/providers/buildr_session_providers.h
    features/workout/session_builder/providers/buildr_session_providers.cpp)

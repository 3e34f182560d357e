list(APPEND VOQA_COMPONENTS_CORE_CPP utils/constants.h utils/text_utils.h utils/text_utils.cpp
    utils/shown_text.h utils/shown_text.cpp utils/assets.h utils/assets.cpp)
list(APPEND VOQA_COMPONENTS_CPP utils/assets_singleton.h utils/assets_singleton.cpp)

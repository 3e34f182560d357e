list(APPEND VOQA_COMPONENTS_CORE_CPP utils/constants.h utils/text_utils.h utils/text_utils.cpp)

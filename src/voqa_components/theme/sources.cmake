list(APPEND VOQA_COMPONENTS_CPP
    theme/colors.h theme/colors.cpp theme/color_scheme.h theme/color_scheme.cpp theme/color_theme.h
    theme/color_theme.cpp theme/text_theme.h theme/text_theme.cpp theme/theme.h theme/theme.cpp)

list(APPEND VOQA_COMPONENTS_CORE_CPP
    theme/colors.h theme/colors.cpp theme/color_theme.h
    theme/color_theme.cpp theme/text_theme.h theme/text_theme.cpp theme/qt_style.h theme/qt_style.cpp)
list(APPEND VOQA_COMPONENTS_CPP theme/color_scheme.h theme/color_scheme.cpp theme/theme.h theme/theme.cpp)

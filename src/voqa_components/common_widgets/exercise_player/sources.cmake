# The exercise player core shared by the workout and the prescription players, with its media, and the
# view model both players' pages build on.
list(APPEND VOQA_COMPONENTS_CPP
    common_widgets/exercise_player/exercise_media.h common_widgets/exercise_player/exercise_media.cpp
    common_widgets/exercise_player/exercise_player_core.h
    common_widgets/exercise_player/exercise_player_core.cpp
    common_widgets/exercise_player/exercise_player_view_model.h
    common_widgets/exercise_player/exercise_player_view_model.cpp)
list(APPEND VOQA_COMPONENTS_LIBS voqa_platform_media voqa_platform_cache voqa_platform_state)

# Video playback over the file cache: the muted preview stack, the file stack and the player controls.
list(APPEND VOQA_COMPONENTS_CPP
    common_widgets/video_player/video_player_service.h common_widgets/video_player/video_player_service.cpp
    common_widgets/video_player/cached_file.h common_widgets/video_player/cached_file.cpp
    common_widgets/video_player/cached_video_controller.h
    common_widgets/video_player/cached_video_controller.cpp
    common_widgets/video_player/video_player_notifier.h common_widgets/video_player/video_player_notifier.cpp
    common_widgets/video_player/video_player_models.h common_widgets/video_player/video_player_models.cpp)
list(APPEND VOQA_COMPONENTS_QML
    common_widgets/video_player/VideoControllerView.qml
    common_widgets/video_player/VideoLoading.qml
    common_widgets/video_player/CachedVideoPlayerWidget.qml
    common_widgets/video_player/CachedVideoPlayer.qml
    common_widgets/video_player/VoqaVideoPlayer.qml
    common_widgets/video_player/VideoPlayerControls.qml)
list(APPEND VOQA_COMPONENTS_LIBS voqa_platform_media voqa_platform_cache Qt6::Multimedia)

#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

#include "platform/media/audio_playlist_player.h"
#include "platform/media/video_controller.h"
#include "platform/state/state.h"

namespace voqa {

// The video and the sounds of one exercise as a player drives them. Everything stops for good when
// it is destroyed.
class ExerciseMedia {
public:
    virtual ~ExerciseMedia() = default;

    // Opens the video; throws when there is none or it cannot be played.
    virtual QCoro::Task<> initialiseVideo() = 0;
    virtual void playVideo() = 0;
    virtual void pauseVideo() = 0;
    virtual void seekVideoToStart() = 0;
    // What the page shows; none for a video that is never opened.
    virtual media::VideoController *videoController() const = 0;

    virtual QCoro::Task<> configureAudioSession() = 0;
    virtual QCoro::Task<> setAudioSource(media::AudioPlaylist *playlist) = 0;
    virtual void playAudio() = 0;
    virtual void stopAudio() = 0;
    virtual QCoro::Task<> seekAudioToItem(int index) = 0;
};

// The platform's: a looping video mixed with other audio, from the local file when there is one, else
// from the network address (none when both are empty), beside one audio playlist player.
std::unique_ptr<ExerciseMedia> platformExerciseMedia(const QString &localFile, const QString &url);

using MakeExerciseMedia =
    std::function<std::unique_ptr<ExerciseMedia>(const QString &localFile, const QString &url)>;

// What a run's players make their media with: the platform's, unless a test records them instead.
class ExerciseMediaSource : public state::Notifier<MakeExerciseMedia> {
public:
    MakeExerciseMedia build() override { return &platformExerciseMedia; }
    void use(MakeExerciseMedia make) { setState(std::move(make)); }
};

inline const state::NotifierProvider<ExerciseMediaSource> exerciseMediaProvider("exerciseMediaProvider",
                                                                                state::Lifetime::KeepAlive);

} // namespace voqa

#pragma once

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QString>
#include <functional>
#include <memory>

#include "platform/media/audio_playlist_player.h"
#include "platform/media/countdown_clock.h"
#include "platform/media/video_controller.h"
#include "voqa_api/models/prescribed_exercise.h"

// Players and previews pass the exercise through QML untouched.
Q_DECLARE_METATYPE(voqa::api::PrescribedExercise)

namespace voqa {

// The video and the sounds of one exercise as a player drives them.
class ExerciseMedia {
public:
    virtual ~ExerciseMedia() = default;

    // Opens the video; throws when it cannot be played.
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

// The clock and the media that new players and previews get. Tests swap them for a manual clock and
// recording media, and put the previous ones back.
struct ExerciseDevices {
    using MakeMedia =
        std::function<std::unique_ptr<ExerciseMedia>(const QString &localFile, const QString &url)>;
    std::shared_ptr<media::CountdownClock> clock;
    MakeMedia makeMedia;

    static ExerciseDevices &current();
    // The platform's: the steady clock, and a looping video mixed with other audio (the local file when
    // there is one, else the network address) beside one audio playlist player.
    static ExerciseDevices platform();
};

} // namespace voqa

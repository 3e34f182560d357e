/*
 * Wraps the platform's video controller and audio playlist player behind ExerciseMedia for one
 * exercise player. The constructor makes a looping cached video only when a local file or a
 * non-blank address is given. Without one, play, pause and seek do nothing, while initialiseVideo
 * throws. The audio side forwards straight to one playlist player. platformExerciseMedia is the
 * default factory that exerciseMediaProvider hands out.
 */
#include "voqa_components/common_widgets/exercise_player/exercise_media.h"

#include "platform/media/audio_session.h"
#include "voqa_components/common_widgets/video_player/cached_video_controller.h"

namespace voqa {

namespace {

class PlatformMedia final : public ExerciseMedia {
public:
    PlatformMedia(const QString &localFile, const QString &url) {
        const media::VideoPlayerOptions options{.mixWithOthers = true, .allowBackgroundPlayback = false};
        // An empty address is never opened: initialiseVideo fails at once.
        if (!localFile.isEmpty() || !url.trimmed().isEmpty())
            m_video = cachedVideoController(cache::FileCache::defaultInstance(), localFile, url, options);
        if (m_video)
            m_video->setLooping(true);
    }
    // The video is disposed before the playlist player. The core ends its alive flag before
    // dropping this object, so waits that these disposals resume find the player gone.
    ~PlatformMedia() override {
        if (m_video)
            m_video->dispose();
        m_audio.dispose();
    }

    // ExercisePlayerCore::openVideo catches this, marks the video Unavailable, and still starts
    // the count-down and the sounds.
    QCoro::Task<> initialiseVideo() override {
        if (!m_video)
            throw media::VideoError("no video address");
        co_await m_video->initialise();
    }
    void playVideo() override {
        if (m_video)
            m_video->play();
    }
    void pauseVideo() override {
        if (m_video)
            m_video->pause();
    }
    void seekVideoToStart() override {
        if (m_video)
            m_video->seekTo(0);
    }
    // Null when no video was made; the view model passes this straight to QML as its
    // videoController.
    media::VideoController *videoController() const override { return m_video.get(); }

    // A failure here reaches initAudio, where Behaviour::audioErrorEndsSetUp decides whether the
    // source is still set.
    QCoro::Task<> configureAudioSession() override {
        media::AudioSession *session = co_await media::AudioSession::instance();
        co_await session->configure(media::AudioSessionConfiguration::speech());
    }
    // The playlist is the core's m_playlist, declared before its media so it outlives this player.
    QCoro::Task<> setAudioSource(media::AudioPlaylist *playlist) override {
        return m_audio.setSource(playlist);
    }
    void playAudio() override { m_audio.play(); }
    void stopAudio() override { m_audio.stop(); }
    QCoro::Task<> seekAudioToItem(int index) override { return m_audio.seekToItem(index); }

private:
    std::unique_ptr<media::VideoController> m_video;
    media::AudioPlaylistPlayer m_audio;
};

} // namespace

std::unique_ptr<ExerciseMedia> platformExerciseMedia(const QString &localFile, const QString &url) {
    return std::make_unique<PlatformMedia>(localFile, url);
}

} // namespace voqa

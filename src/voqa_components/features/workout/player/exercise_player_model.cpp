#include "voqa_components/features/workout/player/exercise_player_model.h"

#include "platform/media/audio_session.h"
#include "platform/system/app_lifecycle.h"
#include "voqa_components/common_widgets/video_player/cached_file.h"
#include "voqa_components/services/module_clock.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa::workout {

namespace {

// Mixed with other audio, never played in the background.
const media::VideoPlayerOptions kVideoOptions{true, false};

} // namespace

PlatformExerciseMedia::PlatformExerciseMedia(std::unique_ptr<media::VideoController> video)
    : m_video(std::move(video)), m_audio(std::make_unique<media::AudioPlaylistPlayer>()) {}

PlatformExerciseMedia::~PlatformExerciseMedia() {
    dispose();
}

QCoro::Task<bool> PlatformExerciseMedia::initialiseVideo() {
    if (!m_video)
        co_return false;
    m_video->setLooping(true);
    try {
        auto opening = m_video->initialise();
        co_await opening;
    } catch (const media::VideoError &) {
        co_return false;
    }
    co_return true;
}

void PlatformExerciseMedia::playVideo() {
    if (m_video)
        m_video->play();
}

void PlatformExerciseMedia::pauseVideo() {
    if (m_video)
        m_video->pause();
}

void PlatformExerciseMedia::seekVideoToStart() {
    if (m_video)
        m_video->seekTo(0);
}

QCoro::Task<> PlatformExerciseMedia::attachPlaylist(media::AudioPlaylist *playlist) {
    media::AudioSession *session = co_await media::AudioSession::instance();
    auto configuring = session->configure(media::AudioSessionConfiguration::speech());
    co_await configuring;
    auto setting = m_audio->setSource(playlist);
    co_await setting;
}

void PlatformExerciseMedia::playAudio() {
    m_audio->play();
}

void PlatformExerciseMedia::stopAudio() {
    m_audio->stop();
}

QCoro::Task<> PlatformExerciseMedia::seekAudioToItem(int index) {
    return m_audio->seekToItem(index);
}

void PlatformExerciseMedia::dispose() {
    if (m_video)
        m_video->dispose();
    m_audio->dispose();
}

ExercisePlayerModel::~ExercisePlayerModel() {
    m_media = nullptr;
    m_player.reset();
}

void ExercisePlayerModel::setScreen(const SessionScreen &screen) {
    if (m_screen == screen)
        return;
    m_screen = screen;
    inputChanged();
    emit screenChanged();
}

QString ExercisePlayerModel::remainingText() const {
    const int seconds = m_player ? m_player->remainingSeconds() : m_screen.duration;
    return QString::fromStdString(toMinutesFormat(seconds));
}

QString ExercisePlayerModel::moveCounter() const {
    if (m_screen.movesToGo == 0)
        return QStringLiteral("Last move");
    return QStringLiteral("Move %1 of %2").arg(m_screen.currentNumberExercise).arg(m_screen.totalExercises);
}

void ExercisePlayerModel::rebuild() {
    if (m_player)
        return; // one player per exercise; it keeps its video once started
    if (m_screen.videoUrl.trimmed().isEmpty()) {
        // Nothing to fetch or open: the placeholder shows and the count-down still runs.
        m_fileState = voqa::state::AsyncState::Data;
        startPlayer(nullptr);
        return;
    }
    const auto file = watch(cachedFileProvider(m_screen.videoUrl));
    m_fileState = voqa::state::AsyncState::of(file);
    if (const auto *info = voqa::state::AsyncState::shownValue(file)) {
        startPlayer(*info ? media::VideoController::file((*info)->file, kVideoOptions)
                          : media::VideoController::network(m_screen.videoUrl, kVideoOptions));
        return;
    }
    emit changed();
}

void ExercisePlayerModel::startPlayer(std::unique_ptr<media::VideoController> video) {
    auto media = std::make_unique<PlatformExerciseMedia>(std::move(video));
    m_media = media.get();
    QPointer<ExercisePlayerModel> self(this);
    ExercisePlayer::Hooks hooks{
        [self]() { return self ? self->read(audioSettingsControllerProvider) : AudioSettings{}; },
        [self]() {
            if (self)
                emit self->finished();
        },
        [self]() {
            if (self)
                emit self->previousRequested();
        }};
    m_player = std::make_unique<ExercisePlayer>(
        ExercisePlayer::Exercise{m_screen.duration, m_screen.audioNameUrl, m_screen.audioCueUrl,
                                 m_screen.currentNumberExercise},
        std::move(media), read(moduleClockProvider), std::move(hooks));
    connect(m_player.get(), &ExercisePlayer::changed, this, &ExercisePlayerModel::changed);
    connect(&system::AppLifecycle::instance(), &system::AppLifecycle::stateChanged, m_player.get(),
            [player = m_player.get()](system::AppLifecycle::State state) {
                if (state == system::AppLifecycle::State::paused)
                    player->applicationPaused();
            });
    m_player->start();
    emit changed();
}

void ExercisePlayerModel::forward(void (ExercisePlayer::*op)()) {
    // Taps before the video file is there have no player to reach.
    if (m_player)
        (m_player.get()->*op)();
}

void ExercisePlayerModel::restart() {
    forward(&ExercisePlayer::restartExercise);
}

void ExercisePlayerModel::previousDoubleTap() {
    forward(&ExercisePlayer::previousDoubleTap);
}

void ExercisePlayerModel::playPause() {
    forward(&ExercisePlayer::playPause);
}

void ExercisePlayerModel::next() {
    forward(&ExercisePlayer::next);
}

void ExercisePlayerModel::toggleInstructions() {
    forward(&ExercisePlayer::toggleInstructions);
}

void ExercisePlayerModel::openAudioSettings() {
    forward(&ExercisePlayer::openAudioSettings);
}

void ExercisePlayerModel::closeAudioSettings() {
    forward(&ExercisePlayer::closeAudioSettings);
}

void ExercisePlayerModel::openLeaveDialog() {
    forward(&ExercisePlayer::openLeaveDialog);
}

void ExercisePlayerModel::stay() {
    forward(&ExercisePlayer::stay);
}

} // namespace voqa::workout

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/media/video_controller.h"
#include "platform/state/async_state.h"
#include "platform/state/view_model.h"
#include "voqa_components/features/workout/player/exercise_player.h"
#include "voqa_components/features/workout/session_screen.h"

namespace voqa::workout {

// The exercise screen's side: waits for the video file from the cache, then owns the exercise's player
// until the screen goes.
class ExercisePlayerModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::workout::SessionScreen screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(voqa::state::AsyncState::Value fileState READ fileState NOTIFY changed)
    Q_PROPERTY(voqa::media::VideoController *videoController READ videoController NOTIFY changed)
    Q_PROPERTY(bool videoReady READ videoReady NOTIFY changed)
    Q_PROPERTY(bool videoFailed READ videoFailed NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool showInstructions READ showInstructions NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(QString moveCounter READ moveCounter NOTIFY screenChanged)
    Q_PROPERTY(QString title READ title NOTIFY screenChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY screenChanged)
public:
    using voqa::state::ViewModel::ViewModel;
    ~ExercisePlayerModel() override;

    SessionScreen screen() const { return m_screen; }
    void setScreen(const SessionScreen &screen);

    voqa::state::AsyncState::Value fileState() const { return m_fileState; }
    media::VideoController *videoController() const {
        return m_player ? m_player->media().videoController() : nullptr;
    }
    bool videoReady() const { return m_player && m_player->videoReady(); }
    bool videoFailed() const { return m_player && m_player->videoFailed(); }
    bool playing() const { return m_player && m_player->isPlaying(); }
    bool showInstructions() const { return m_player && m_player->showInstructions(); }
    QString remainingText() const;
    QString moveCounter() const;
    QString title() const { return m_screen.currentBlocName.toUpper(); }
    bool hasPrevious() const { return m_screen.currentNumberExercise > 1; }
    ExercisePlayer *player() const { return m_player.get(); }

    Q_INVOKABLE void restart();
    Q_INVOKABLE void previousDoubleTap();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void next();
    Q_INVOKABLE void toggleInstructions();
    Q_INVOKABLE void openAudioSettings();
    Q_INVOKABLE void closeAudioSettings();
    Q_INVOKABLE void openLeaveDialog();
    Q_INVOKABLE void stay();

signals:
    void screenChanged();
    void changed();
    // The exercise is over (count-down end or next): the session moves on.
    void finished();
    // A double tap on previous: the session goes back one exercise.
    void previousRequested();

protected:
    void rebuild() override;

private:
    void startPlayer(const QString &localFile);
    void forward(void (ExercisePlayer::*op)());

    SessionScreen m_screen;
    voqa::state::AsyncState::Value m_fileState = voqa::state::AsyncState::Loading;
    std::unique_ptr<ExercisePlayer> m_player;
};

} // namespace voqa::workout

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/media/video_controller.h"
#include "platform/state/view_model.h"
#include "voqa_components/common_widgets/exercise_player/exercise_player_core.h"

namespace voqa {

// A player page's side of one exercise: it owns the player core, made with the clock and the media of
// its run's container and reading the settings provider it is given, and forwards the controls every
// player has. The page decides when the player starts and what the end of the exercise does.
class ExercisePlayerViewModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(voqa::ExerciseVideo::State videoState READ videoState NOTIFY changed)
    Q_PROPERTY(voqa::media::VideoController *videoController READ videoController NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool showInstructions READ showInstructions NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY secondsChanged)
public:
    using SettingsProvider = state::NotifierProvider<workout::AudioSettingsController>;

    ~ExercisePlayerViewModel() override;

    ExerciseVideo::State videoState() const { return m_core ? m_core->videoState() : ExerciseVideo::Opening; }
    media::VideoController *videoController() const {
        return m_core ? m_core->media().videoController() : nullptr;
    }
    bool playing() const { return m_core && m_core->isPlaying(); }
    bool showInstructions() const { return m_core && m_core->showInstructions(); }
    // The count-down's remaining time; the whole duration until the player starts.
    QString timeText() const;
    // Empty until the player starts.
    const media::AudioPlaylist &playlist() const;
    // None until the player starts.
    ExercisePlayerCore *core() const { return m_core.get(); }

    // The controls under the video; taps before the player starts reach nothing.
    Q_INVOKABLE void restart();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void next();
    // The timer / instructions button: only the count-down stops or starts.
    Q_INVOKABLE void toggleInstructions();
    // The audio settings sheet: opening pauses the exercise; once the sheet is gone, whichever way it
    // closed, the exercise plays on with the playlist rebuilt from the new settings.
    Q_INVOKABLE void openAudioSettings();
    Q_INVOKABLE void closeAudioSettings();

signals:
    void changed();
    void secondsChanged();

protected:
    ExercisePlayerViewModel(const SettingsProvider &settings, ExercisePlayerCore::Behaviour behaviour,
                            QObject *parent);

    // Makes the player of `exercise` (its video from `localFile` when there is one, else from `url`)
    // and starts it; once only.
    void startPlayer(const ExercisePlayerCore::Exercise &exercise, const QString &localFile,
                     const QString &url);
    // The count-down's end or next, while the player has not handed over (once per turn at most).
    virtual void exerciseEnded() = 0;
    // What the time reads before the player starts.
    virtual int plannedSeconds() const = 0;

private:
    void forward(void (ExercisePlayerCore::*op)());

    const SettingsProvider &m_settings;
    ExercisePlayerCore::Behaviour m_behaviour;
    std::unique_ptr<ExercisePlayerCore> m_core;
};

} // namespace voqa

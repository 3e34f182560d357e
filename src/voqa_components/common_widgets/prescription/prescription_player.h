#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "platform/media/audio_playlist_player.h"
#include "platform/media/countdown_timer.h"
#include "platform/state/state.h"
#include "voqa_components/common_widgets/exercise_player/exercise_player_core.h"
#include "voqa_components/common_widgets/prescription/exercise_devices.h"
#include "voqa_components/common_widgets/prescription/prescribed_exercise_value.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

// One prescribed exercise playing on the shared player core: its video, the count-down of its
// recommended duration and the spoken clips under the prescription audio settings. The count-down
// starts once the video is open. At the end of the count-down, or on next, it hands over to the
// caller (`ended`) while `handsOverEnd` is set, otherwise it opens the preview of the next prescription.
// Owned by its QML item; the exercise, the local file and the index are set before the item is
// complete.
class PrescriptionPlayer : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::PrescribedExerciseValue exercise READ exercise WRITE setExercise NOTIFY exerciseChanged)
    // The cached copy of the video, or empty to stream it.
    Q_PROPERTY(QString localFile READ localFile WRITE setLocalFile NOTIFY localFileChanged)
    // The global index, -1 for none.
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    // Signal `ended` instead of opening the preview.
    Q_PROPERTY(bool handsOverEnd READ handsOverEnd WRITE setHandsOverEnd NOTIFY handsOverEndChanged)

    Q_PROPERTY(QString name READ name NOTIFY exerciseChanged)
    Q_PROPERTY(QStringList cues READ cues NOTIFY exerciseChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool showInstructions READ showInstructions NOTIFY changed)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
    Q_PROPERTY(VideoState videoState READ videoState NOTIFY changed)
    Q_PROPERTY(voqa::media::VideoController *videoController READ videoController NOTIFY changed)
public:
    enum class VideoState { Opening, Ready, Unavailable };
    Q_ENUM(VideoState)

    static constexpr ExercisePlayerCore::Behaviour kBehaviour{
        .countDownWhileVideoOpens = false,
        .audioErrorEndsSetUp = false,
        .handOver = ExercisePlayerCore::HandOver::OncePerTurn};

    explicit PrescriptionPlayer(QObject *parent = nullptr);
    ~PrescriptionPlayer() override;

    PrescribedExerciseValue exercise() const { return m_exercise; }
    void setExercise(const PrescribedExerciseValue &exercise);
    QString localFile() const { return m_localFile; }
    void setLocalFile(const QString &file);
    int index() const { return m_index.value_or(-1); }
    void setIndex(int index);
    bool handsOverEnd() const { return m_handsOverEnd; }
    void setHandsOverEnd(bool handsOver);

    QString name() const { return shownText(m_exercise.name, ShownLength::Title); }
    QStringList cues() const;
    QString timeText() const;
    bool running() const { return m_core && m_core->isPlaying(); }
    bool showInstructions() const { return m_core && m_core->showInstructions(); }
    bool hasPrevious() const;
    VideoState videoState() const;
    media::VideoController *videoController() const {
        return m_core ? m_core->media().videoController() : nullptr;
    }
    const media::AudioPlaylist &playlist() const;
    media::CountdownTimer *timer() const { return m_core ? &m_core->timer() : nullptr; }
    bool previewOpen() const { return m_previewOpen; }

    // Sets up the media and the count-down and opens the video; QML calls it when the item is complete.
    void componentComplete() override;

    // The controls under the video.
    Q_INVOKABLE void restart();
    Q_INVOKABLE void goToPrevious();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void next();
    // The timer / instructions button: the count-down stops or starts, video and audio stay as they are.
    Q_INVOKABLE void toggleInstructions();
    // The audio settings sheet: opening pauses the exercise; once the sheet is gone, whichever way it
    // closed, the exercise plays on with the playlist rebuilt from the new settings.
    Q_INVOKABLE void audioSettingsOpened();
    Q_INVOKABLE void audioSettingsClosed();

signals:
    void exerciseChanged();
    void localFileChanged();
    void indexChanged();
    void handsOverEndChanged();
    // The end of the exercise, or next, while `handsOverEnd` is set.
    void ended();
    void secondsChanged();
    void changed();

private:
    QCoro::Task<> showNextPreview();
    void handOver();

    api::PrescribedExercise m_exercise;
    QString m_localFile;
    std::optional<int> m_index;
    bool m_handsOverEnd = false;

    std::unique_ptr<ExercisePlayerCore> m_core;
    bool m_previewOpen = false;
    bool m_leaving = false;
};

} // namespace voqa

#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "voqa_components/common_widgets/exercise_player/exercise_player_view_model.h"
#include "voqa_components/common_widgets/prescription/prescribed_exercise_value.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

// One prescribed exercise playing under the prescription audio settings: its video, the count-down of
// its recommended duration and the spoken clips. The count-down starts once the video is open. At the
// end of the count-down, or on next, it hands over to the caller (`ended`) while `handsOverEnd` is set,
// otherwise it opens the preview of the next prescription. Owned by its QML item; the exercise, the
// local file and the index are set before the item is complete.
class PrescriptionPlayer : public voqa::ExercisePlayerViewModel {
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
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
public:
    static constexpr ExercisePlayerCore::Behaviour kBehaviour{.countDownWhileVideoOpens = false,
                                                              .audioErrorEndsSetUp = false,
                                                              .handOver =
                                                                  ExercisePlayerCore::HandOver::OncePerTurn};

    explicit PrescriptionPlayer(QObject *parent = nullptr);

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
    bool hasPrevious() const;
    bool previewOpen() const { return m_previewOpen; }

    // Sets up the media and the count-down and opens the video; QML calls it when the item is complete.
    void componentComplete() override;

    // A double tap on previous.
    Q_INVOKABLE void goToPrevious();

signals:
    void exerciseChanged();
    void localFileChanged();
    void indexChanged();
    void handsOverEndChanged();
    // The end of the exercise, or next, while `handsOverEnd` is set.
    void ended();

protected:
    void exerciseEnded() override;
    int plannedSeconds() const override { return int(m_exercise.recommendedDuration); }

private:
    QCoro::Task<> showNextPreview();

    api::PrescribedExercise m_exercise;
    QString m_localFile;
    std::optional<int> m_index;
    bool m_handsOverEnd = false;

    bool m_previewOpen = false;
    bool m_leaving = false;
};

} // namespace voqa

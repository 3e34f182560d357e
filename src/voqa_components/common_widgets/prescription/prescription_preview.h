#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/media/countdown_timer.h"
#include "platform/state/view_model.h"
#include "voqa_components/common_widgets/prescription/prescribed_exercise_value.h"
#include "voqa_components/routing/page_route.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

// The full-screen preview of the next prescription: five seconds to get ready, then the player of that
// exercise replaces the player under the preview. The next arrow skips the wait; the back arrow closes
// the preview and leaves the player as it was.
class PrescriptionPreview : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::PrescribedExerciseValue exercise READ exercise WRITE setExercise NOTIFY exerciseChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(QString name READ name NOTIFY exerciseChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY exerciseChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY secondsChanged)
public:
    static constexpr qint64 kWaitMs = 5000;

    static navigation::Route route(int index, const api::PrescribedExercise &exercise);

    explicit PrescriptionPreview(QObject *parent = nullptr);
    ~PrescriptionPreview() override;

    PrescribedExerciseValue exercise() const { return m_exercise; }
    void setExercise(const PrescribedExerciseValue &exercise);
    int index() const { return m_index; }
    void setIndex(int index);
    QString name() const { return shownText(m_exercise.name, ShownLength::Title); }
    QString videoUrl() const { return QString::fromStdString(m_exercise.exerciseVideo); }
    QString timeText() const;
    media::CountdownTimer *timer() const { return m_timer.get(); }

    Q_INVOKABLE void goToNextPrescription();
    Q_INVOKABLE void back();

signals:
    void exerciseChanged();
    void indexChanged();
    void secondsChanged();

protected:
    // Starts the wait, once: when the item is complete.
    void rebuild() override;

private:
    api::PrescribedExercise m_exercise;
    int m_index = 0;
    std::unique_ptr<media::CountdownTimer> m_timer;
    // Set by the first of the timer's end, the next arrow and the back arrow; the others then do nothing.
    bool m_done = false;
};

} // namespace voqa

#pragma once

// The screens of one assessment: the page that fetches it, its content with the confirm flow, the info
// sheet and the completion dialog with its way on.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>

#include "platform/state/state.h"
#include "voqa_components/common_widgets/assessment/providers/assessment_input.h"
#include "voqa_components/routing/page_route.h"
#include "voqa_components/shared/assessments/assessment_question.h"
#include "voqa_components/utils/constants.h"

namespace voqa {

struct AssessmentPage {
    static navigation::Route route(std::int64_t assessmentId);
};

// The bottom sheet with the demonstration video and the cues.
struct AssessmenInfoDialog {
    static navigation::Route route(const api::Assessment &assessment);
};

// The full-screen dialog after a successful submission; a tap on its barrier closes it.
struct AssessmentCompleteDialog {
    static navigation::Route route(const api::Assessment &assessment);
};

// A view model of one assessment id; another id subscribes afresh.
class AssessmentIdModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // A QML number: exact for ids up to 2^53.
    Q_PROPERTY(
        double assessmentId READ assessmentIdNumber WRITE setAssessmentIdNumber NOTIFY assessmentIdChanged)
public:
    using ViewModel::ViewModel;

    qint64 assessmentId() const { return m_assessmentId; }
    void setAssessmentId(qint64 id);
    double assessmentIdNumber() const { return double(m_assessmentId); }
    void setAssessmentIdNumber(double id) { setAssessmentId(qint64(id)); }

signals:
    void assessmentIdChanged();
    void changed();

private:
    qint64 m_assessmentId = 0;
};

// What AssessmentPage shows: getAssessmentProvider(assessmentId).
class AssessmentPageModel : public voqa::AssessmentIdModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
    // The fetched assessment; null until the first one arrives.
    Q_PROPERTY(voqa::AssessmentQuestion *question READ question NOTIFY changed)
public:
    using AssessmentIdModel::AssessmentIdModel;

    state::AsyncState::Value state() const { return m_state; }
    AssessmentQuestion *question() const { return m_question; }

protected:
    void rebuild() override;

private:
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    QPointer<AssessmentQuestion> m_question;
};

// The content of one assessment: assessmentInputProvider(question's assessment). Confirming either
// drives the notifier (left side, right side, submission) or, when `handsOverValues` is set, leaves the
// answer map on the question for whoever embeds the content, tells it through `valuesConfirmed`, and
// submits nothing.
class AssessmentContentModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::AssessmentQuestion *question READ question WRITE setQuestion NOTIFY questionChanged)
    Q_PROPERTY(bool handsOverValues READ handsOverValues WRITE setHandsOverValues NOTIFY questionChanged)
    // The colour of the side label in the title.
    Q_PROPERTY(QColor sideColor READ sideColor WRITE setSideColor NOTIFY changed)
    // How long after the content appears the info sheet opens by itself.
    Q_PROPERTY(int infoDelay READ infoDelay WRITE setInfoDelay NOTIFY changed)
    Q_PROPERTY(QString headerLabel READ headerLabel NOTIFY changed)
    // The question with the side label, as styled text whose backend parts are escaped.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString sideLabel READ sideLabel NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    // Changes when the right side begins, so the answer widget starts again.
    Q_PROPERTY(QString widgetKey READ widgetKey NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY changed)
public:
    explicit AssessmentContentModel(QObject *parent = nullptr);

    AssessmentQuestion *question() const { return m_question; }
    void setQuestion(AssessmentQuestion *question);
    bool handsOverValues() const { return m_handsOverValues; }
    void setHandsOverValues(bool on);
    QColor sideColor() const { return m_sideColor; }
    void setSideColor(const QColor &colour);
    int infoDelay() const { return m_infoTimer.interval(); }
    void setInfoDelay(int ms);

    QString headerLabel() const;
    QString title() const;
    QString subtitle() const;
    QString sideLabel() const;
    QString buttonText() const;
    QString widgetKey() const;
    bool canConfirm() const;
    bool inProgress() const { return m_input && m_input->status == FormSubmissionStatus::inProgress; }

    // The answer widget reported a value.
    Q_INVOKABLE void answer(const QString &value);
    // The confirm button.
    Q_INVOKABLE void confirm();
    // The info button: opens the sheet over the page.
    Q_INVOKABLE void showInfo();

signals:
    void questionChanged();
    void changed();
    // Only with `handsOverValues`: the user confirmed; the question holds the answer map.
    void valuesConfirmed();

protected:
    void rebuild() override;

private:
    bool twoAnswers() const { return m_input && m_input->answers.size() == 2; }

    QPointer<AssessmentQuestion> m_question;
    std::optional<AssessmentInputState> m_input;
    std::optional<FormSubmissionStatus> m_lastStatus;
    bool m_handsOverValues = false;
    QColor m_sideColor = QColor(Qt::black);
    QTimer m_infoTimer;
};

// The "Continue" button of the completion dialog: nextAssessmentIdProvider(assessmentId).
class NextAssessmentModel : public voqa::AssessmentIdModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
public:
    using AssessmentIdModel::AssessmentIdModel;

    bool hasNext() const { return m_next.has_value(); }

    // Counts a start, closes the dialog and puts the next assessment's page in place of this one.
    // Acts once.
    Q_INVOKABLE void proceed();

protected:
    void rebuild() override;

private:
    std::optional<std::int64_t> m_next;
    bool m_done = false;
};

// "See All Assessments": back to the list below, or, when the module was opened on this assessment,
// the list in place of the assessment page (never an empty navigator).
class AssessmentCompleteModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using ViewModel::ViewModel;
    Q_INVOKABLE void seeAllAssessments();
};

} // namespace voqa

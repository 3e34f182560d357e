#pragma once

// The series page: the questions of one series one after another, submitted together at the end.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>

#include "platform/state/state.h"
#include "voqa_components/features/assessment_series/providers/assessment_series.h"
#include "voqa_components/routing/page_route.h"
#include "voqa_components/shared/assessments/assessment_question.h"

namespace voqa {

struct AssessmentSeriesPage {
    static navigation::Route route(std::int64_t seriesId);
};

// The full-screen dialog after the series was submitted.
struct AssessmentSeriesCompleteDialog {
    static navigation::Route route(const AssessmentInfo &seriesInfo);
};

// What AssessmentSeriesPage shows: assessmentSeriesProvider(seriesId).
class AssessmentSeriesPageModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A QML number: exact for ids up to 2^53.
    Q_PROPERTY(double seriesId READ seriesIdNumber WRITE setSeriesIdNumber NOTIFY seriesIdChanged)
    // False when there is nothing to answer (no loaded list, an unknown series, a series without
    // questions): the page shows the shared error screen.
    Q_PROPERTY(bool available READ available NOTIFY changed)
    // "QUESTION 2/5"
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    // The question on screen; a new object for every question.
    Q_PROPERTY(voqa::AssessmentQuestion *question READ question NOTIFY changed)
    // Changes with every question, so each one starts with a fresh answer widget.
    Q_PROPERTY(QString widgetKey READ widgetKey NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The recorded answer of the question on screen (the multiple choice shows it as chosen).
    Q_PROPERTY(QString initialValue READ initialValue NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool canPress READ canPress NOTIFY changed)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY changed)
public:
    using ViewModel::ViewModel;

    qint64 seriesId() const { return m_seriesId; }
    void setSeriesId(qint64 id);
    double seriesIdNumber() const { return double(m_seriesId); }
    void setSeriesIdNumber(double id) { setSeriesId(qint64(id)); }

    bool available() const { return m_series && m_series->available(); }
    QString counterText() const;
    AssessmentQuestion *question() const { return m_question; }
    QString widgetKey() const;
    QString title() const;
    QString initialValue() const;
    QString buttonText() const;
    bool canPress() const;
    bool inProgress() const { return m_series && m_series->status == FormSubmissionStatus::inProgress; }

    // The answer widget reported a value.
    Q_INVOKABLE void answer(const QString &value);
    // "Continue" / "Complete": submits once every question has its answer, otherwise moves on.
    Q_INVOKABLE void press();
    // The back button: the previous question (dropping the answer on screen), or off the first one, the
    // page itself.
    Q_INVOKABLE void back();
    // "Leave Anyway" in the leave dialog: closes the dialog and the page. Acts once.
    Q_INVOKABLE void leave();

signals:
    void seriesIdChanged();
    void changed();

protected:
    void rebuild() override;

private:
    state::NotifierProvider<AssessmentSeries> provider() const {
        return assessmentSeriesProvider(m_seriesId);
    }

    qint64 m_seriesId = 0;
    std::optional<AssessmentSeriesState> m_series;
    QPointer<AssessmentQuestion> m_question;
    bool m_left = false;
};

// "See All Assessments" of the series completion dialog: closes the dialog and the series page,
// back to the list. Acts once.
class AssessmentSeriesCompleteModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using ViewModel::ViewModel;
    Q_INVOKABLE void seeAllAssessments();

private:
    bool m_done = false;
};

} // namespace voqa

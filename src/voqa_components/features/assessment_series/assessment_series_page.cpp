#include "voqa_components/features/assessment_series/assessment_series_page.h"

#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

navigation::Route AssessmentSeriesPage::route(std::int64_t seriesId) {
    return routes::assessmentSeries(seriesId);
}

navigation::Route AssessmentSeriesCompleteDialog::route(const AssessmentInfo &seriesInfo) {
    navigation::Route r =
        pageRoute("assessment-series-complete", componentsQml("AssessmentSeriesCompleteDialog.qml"),
                  {{"seriesName", shownText(seriesInfo.name, ShownLength::Title)},
                   {"thumbnailUrl", QString::fromUtf8(seriesInfo.thumbnailUrl.data(),
                                                      qsizetype(seriesInfo.thumbnailUrl.size()))}});
    r.dialog = true;
    return r;
}

void AssessmentSeriesPageModel::setSeriesId(qint64 id) {
    if (id == m_seriesId)
        return;
    m_seriesId = id;
    m_series.reset();
    emit seriesIdChanged();
    inputChanged();
}

void AssessmentSeriesPageModel::rebuild() {
    const AssessmentSeriesState next = watch(provider());
    const bool succeeded = next.status == FormSubmissionStatus::success &&
                           (!m_series || m_series->status != FormSubmissionStatus::success);
    const bool newQuestion = !m_series || !m_question ||
                             m_series->currentNumberQuestion != next.currentNumberQuestion ||
                             !(m_series->currentAssessment == next.currentAssessment);
    m_series = next;
    if (newQuestion) {
        if (m_question)
            m_question->deleteLater();
        m_question = next.available() ? new AssessmentQuestion(next.currentAssessment, this) : nullptr;
    }
    emit changed();
    if (succeeded)
        pageNavigator(*this).push(AssessmentSeriesCompleteDialog::route(next.seriesInfo));
}

QString AssessmentSeriesPageModel::counterText() const {
    if (!available())
        return QString();
    return QStringLiteral("QUESTION %1/%2").arg(m_series->currentNumberQuestion).arg(m_series->questionCount);
}

QString AssessmentSeriesPageModel::widgetKey() const {
    if (!available())
        return QString();
    // The position as well as the id: a series may ask the same assessment twice.
    return QStringLiteral("%1-%2").arg(m_series->currentNumberQuestion).arg(m_series->currentAssessment.id);
}

QString AssessmentSeriesPageModel::title() const {
    return available() ? shownText(m_series->currentAssessment.label, ShownLength::Title) : QString();
}

QString AssessmentSeriesPageModel::initialValue() const {
    return available() ? shownText(m_series->currentAnswerQuestion, ShownLength::Description) : QString();
}

QString AssessmentSeriesPageModel::buttonText() const {
    const bool last = available() && m_series->currentNumberQuestion == m_series->questionCount;
    return last ? QStringLiteral("Complete") : QStringLiteral("Continue");
}

bool AssessmentSeriesPageModel::canPress() const {
    // After a success the answers are stored: the same page must not post them again.
    return available() && !m_series->currentAnswerQuestion.empty() &&
           m_series->status != FormSubmissionStatus::success;
}

void AssessmentSeriesPageModel::answer(const QString &value) {
    if (available())
        notifier(provider())->addAnswer(value.toStdString());
}

void AssessmentSeriesPageModel::press() {
    if (!canPress() || inProgress())
        return;
    auto series = notifier(provider());
    if (m_series->isValid())
        series->submitAnswers();
    else
        series->setNextAssessment();
}

void AssessmentSeriesPageModel::back() {
    if (available() && m_series->currentNumberQuestion > 1) {
        notifier(provider())->setPreviousAssessment();
        return;
    }
    pageNavigator(*this).back();
}

void AssessmentSeriesPageModel::leave() {
    if (m_left)
        return;
    m_left = true;
    // The page goes with its dialog; with nothing left below, the module leaves.
    pageNavigator(*this).back();
}

void AssessmentSeriesCompleteModel::seeAllAssessments() {
    if (m_done)
        return;
    m_done = true;
    // The series page this dialog was shown over goes with it; with nothing below, the module leaves.
    pageNavigator(*this).page().back();
}

} // namespace voqa

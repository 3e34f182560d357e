#include "voqa_components/common_widgets/assessment/assessment_page.h"

#include "voqa_components/common_widgets/assessment/providers/assessment_providers.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_components/utils/shown_text.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa {

namespace {

QString qs(const std::string &text) {
    return QString::fromStdString(text);
}

navigation::Route dialogRoute(navigation::Route route) {
    route.dialog = true;
    route.barrierDismissible = true;
    return route;
}

// Backend text inside styled text: escaped, so "<b>" or "&amp;" show as written.
QString escaped(const std::string &text) {
    return qs(text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

} // namespace

navigation::Route AssessmentPage::route(std::int64_t assessmentId) {
    return routes::assessment(assessmentId);
}

navigation::Route AssessmenInfoDialog::route(const api::Assessment &assessment) {
    QStringList cues;
    for (const auto &cue : assessment.cues)
        cues.append(shownText(cue, ShownLength::Description));
    return dialogRoute(pageRoute("assessment-info", componentsQml("AssessmenInfoDialog.qml"),
                                 {{"video", qs(assessment.assessmentVideo)}, {"cues", cues}}));
}

navigation::Route AssessmentCompleteDialog::route(const api::Assessment &assessment) {
    return dialogRoute(pageRoute("assessment-complete", componentsQml("AssessmentCompleteDialog.qml"),
                                 {{"assessmentId", QVariant::fromValue(qint64(assessment.id))},
                                  {"label", shownText(assessment.label, ShownLength::Title)},
                                  {"video", qs(assessment.assessmentVideo)}}));
}

void AssessmentIdModel::setAssessmentId(qint64 id) {
    if (m_assessmentId == id)
        return;
    m_assessmentId = id;
    emit assessmentIdChanged();
    if (started())
        inputChanged();
}

void AssessmentPageModel::rebuild() {
    const auto value = watch(getAssessmentProvider(assessmentId()));
    m_state = state::AsyncState::of(value);
    if (const api::Assessment *assessment = state::AsyncState::shownValue(value)) {
        // A refresh with the same assessment keeps the content (and its answers) as it is.
        if (!m_question || !(m_question->assessment() == *assessment)) {
            if (m_question)
                m_question->deleteLater();
            m_question = new AssessmentQuestion(*assessment, this);
        }
    }
    emit changed();
}

AssessmentContentModel::AssessmentContentModel(QObject *parent) : ViewModel(parent) {
    m_infoTimer.setSingleShot(true);
    m_infoTimer.setInterval(700);
    connect(&m_infoTimer, &QTimer::timeout, this, &AssessmentContentModel::showInfo);
}

void AssessmentContentModel::setQuestion(AssessmentQuestion *question) {
    if (m_question == question)
        return;
    m_question = question;
    m_input.reset();
    m_lastStatus.reset();
    emit questionChanged();
    if (started())
        inputChanged();
}

void AssessmentContentModel::setHandsOverValues(bool on) {
    if (m_handsOverValues == on)
        return;
    m_handsOverValues = on;
    emit questionChanged();
}

void AssessmentContentModel::setSideColor(const QColor &colour) {
    if (m_sideColor == colour)
        return;
    m_sideColor = colour;
    emit changed();
}

void AssessmentContentModel::setInfoDelay(int ms) {
    if (m_infoTimer.interval() == ms)
        return;
    m_infoTimer.setInterval(ms);
    emit changed();
}

void AssessmentContentModel::rebuild() {
    if (!m_question)
        return;
    const AssessmentInputState input = watch(assessmentInputProvider(m_question->assessment()));
    // Each new content opens the info sheet once, shortly after it is shown.
    if (!m_input && !m_infoTimer.isActive())
        m_infoTimer.start();
    const bool succeeded =
        input.status == FormSubmissionStatus::success &&
        m_lastStatus.value_or(FormSubmissionStatus::success) != FormSubmissionStatus::success;
    m_lastStatus = input.status;
    m_input = input;
    emit changed();
    // A page that has left (or that another page covers) opens nothing.
    if (succeeded)
        pageNavigator(*this).push(AssessmentCompleteDialog::route(m_question->assessment()));
}

QString AssessmentContentModel::headerLabel() const {
    return m_question ? m_question->label().toUpper() : QString();
}

QString AssessmentContentModel::sideLabel() const {
    if (!m_question || !m_question->bilateral())
        return {};
    return twoAnswers() ? QStringLiteral("Right") : QStringLiteral("Left");
}

QString AssessmentContentModel::title() const {
    if (!m_question)
        return {};
    const api::Assessment &a = m_question->assessment();
    const std::string text =
        shownText(a.assessmentQuestion.empty() ? a.label : a.assessmentQuestion, ShownLength::Description)
            .toStdString();
    TextStyle regular;
    TextStyle side;
    side.inherit = false; // only tells the side's spans apart
    QString out;
    for (const TextSpan &span :
         generateListText(text, sideLabel().toStdString(), a.isBilateral, regular, side)) {
        if (span.style == side)
            out += QStringLiteral("<font color=\"%1\">%2</font>")
                       .arg(m_sideColor.name(QColor::HexArgb), escaped(span.text));
        else
            out += escaped(span.text);
    }
    return out;
}

QString AssessmentContentModel::subtitle() const {
    if (!m_question)
        return {};
    const api::Assessment &a = m_question->assessment();
    return shownText(a.assessmentVideo.empty() ? a.assessmentQuestion : a.answeringDirections,
                     ShownLength::Description);
}

QString AssessmentContentModel::buttonText() const {
    if (!m_question || !m_question->bilateral())
        return QStringLiteral("Confirm");
    return twoAnswers() ? QStringLiteral("Confirm Values") : QStringLiteral("Confirm Side");
}

QString AssessmentContentModel::widgetKey() const {
    if (!m_question || !m_question->bilateral())
        return QStringLiteral("assesment");
    return twoAnswers() ? QStringLiteral("assesment-right") : QStringLiteral("assesment-left");
}

bool AssessmentContentModel::canConfirm() const {
    // A stored success stays stored: the same answers are not posted twice.
    return m_input && m_input->isValid() && m_input->status != FormSubmissionStatus::success;
}

void AssessmentContentModel::answer(const QString &value) {
    if (!m_question)
        return;
    notifier(assessmentInputProvider(m_question->assessment()))->addAnswer(value.toStdString());
}

void AssessmentContentModel::confirm() {
    if (!m_question || !canConfirm())
        return;
    if (m_handsOverValues) {
        m_question->setHandedOverValues(m_input->mapValues());
        emit valuesConfirmed();
        return;
    }
    notifier(assessmentInputProvider(m_question->assessment()))->confirmAnswer();
}

void AssessmentContentModel::showInfo() {
    if (m_question)
        pageNavigator(*this).push(AssessmenInfoDialog::route(m_question->assessment()));
}

void NextAssessmentModel::rebuild() {
    m_next = watch(nextAssessmentIdProvider(assessmentId()));
    emit changed();
}

void NextAssessmentModel::proceed() {
    const navigation::PageNavigator dialog = pageNavigator(*this);
    if (m_done || !m_next || !dialog.isActive())
        return;
    m_done = true;
    const std::int64_t next = *m_next;
    // The assessment this dialog was shown over gives its place to the next one.
    const navigation::PageNavigator assessment = dialog.page();
    container().notifier(usageDataManagerProvider)->incrementAssessmentsStarted();
    dialog.pop();
    assessment.pushReplacement(AssessmentPage::route(next));
}

void AssessmentCompleteModel::seeAllAssessments() {
    const navigation::PageNavigator dialog = pageNavigator(*this);
    if (!dialog.isActive() || dialog.popUntil(QStringLiteral("assessments")))
        return;
    // Opened on this assessment alone: the list takes the assessment page's place.
    const auto list = featureRoute("assessments");
    if (!list) {
        dialog.leave();
        return;
    }
    const navigation::PageNavigator assessment = dialog.page();
    dialog.pop();
    assessment.pushReplacement(*list);
}

} // namespace voqa

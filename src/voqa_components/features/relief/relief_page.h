#pragma once

// The relief flow's pages: the welcome page (start page "relief"), and the flow page, which shows the
// node the flow's controller stands on, or its loading view, error screen or end page.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "platform/state/view_model.h"
#include "voqa_components/routing/page_route.h"
#include "voqa_components/shared/assessments/assessment_question.h"

namespace voqa {

struct ReliefPage {
    static navigation::Route route(qint64 reliefId) {
        return pageRoute("relief", componentsQml("ReliefPage.qml"), {{"reliefId", reliefId}});
    }
};

struct ReliefFlowPage {
    static navigation::Route route(qint64 reliefId) {
        return pageRoute("relief-flow", componentsQml("ReliefFlowPage.qml"), {{"reliefId", reliefId}});
    }
};

// The welcome page's button.
class ReliefWelcomeModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using ViewModel::ViewModel;
    // Pushes the flow page over the welcome page, so back from the flow returns here.
    Q_INVOKABLE void openFlow(double reliefId);
};

// What the flow page shows for its relief id.
class ReliefFlowModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Ids are QML numbers: exact up to 2^53.
    Q_PROPERTY(double reliefId READ reliefIdNumber WRITE setReliefIdNumber NOTIFY reliefIdChanged)
    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    // The assessment's or exercise's id on an assessment or exercise node, otherwise 0.
    Q_PROPERTY(double pageId READ pageIdNumber NOTIFY viewChanged)
public:
    // Error also covers a node the flow cannot show (a node id without a page).
    enum class View { Loading, Error, Assessment, Prescription, Infographic, End };
    Q_ENUM(View)

    using voqa::state::ViewModel::ViewModel;

    qint64 reliefId() const { return m_reliefId; }
    void setReliefId(qint64 reliefId);
    double reliefIdNumber() const { return double(m_reliefId); }
    void setReliefIdNumber(double reliefId) { setReliefId(qint64(reliefId)); }
    View view() const { return m_view; }
    qint64 pageId() const { return m_pageId; }
    double pageIdNumber() const { return double(m_pageId); }

signals:
    void reliefIdChanged();
    void viewChanged();

protected:
    void rebuild() override;

private:
    qint64 m_reliefId = 0;
    View m_view = View::Loading;
    qint64 m_pageId = 0;
};

// How a node moves its flow on: the assessment node with the answers confirmed on its question, the
// exercise node when the exercise ends or the user presses next. Neither is awaited; a step asked for
// while one is in flight is ignored by the flow.
class ReliefStepModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A QML number: exact for ids up to 2^53.
    Q_PROPERTY(double reliefId READ reliefIdNumber WRITE setReliefIdNumber NOTIFY reliefIdChanged)
public:
    using voqa::state::ViewModel::ViewModel;

    double reliefIdNumber() const { return double(m_reliefId); }
    void setReliefIdNumber(double reliefId);

    // Hands the flow the answer map (assessment id text -> answer) the question's content left on it;
    // no question does nothing.
    Q_INVOKABLE void confirmAnswers(voqa::AssessmentQuestion *question);
    Q_INVOKABLE void completeExercise();

signals:
    void reliefIdChanged();

private:
    qint64 m_reliefId = 0;
};

} // namespace voqa

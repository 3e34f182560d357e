/*
 * Turns the relief flow controller's state into what the flow pages show, and moves the flow on
 * from them. The welcome model pushes the flow page. The flow model watches the controller for its
 * relief id and reduces its value to a view and a page id. The step model asks that same
 * controller for the next page without waiting for the answer.
 */
#include "voqa_components/features/relief/relief_page.h"

#include "voqa_components/features/relief/providers/relief_flow_controller.h"
#include "voqa_components/routing/navigator_provider.h"

namespace voqa {

void ReliefWelcomeModel::openFlow(double reliefId) {
    // The QML number is truncated to an integer id for the route.
    pageNavigator(*this).push(ReliefFlowPage::route(qint64(reliefId)));
}

void ReliefFlowModel::setReliefId(qint64 reliefId) {
    // Setting the id it already has does nothing, so neither the signal nor inputChanged is
    // raised.
    if (m_reliefId == reliefId)
        return;
    m_reliefId = reliefId;
    emit reliefIdChanged();
    inputChanged();
}

void ReliefFlowModel::rebuild() {
    const auto value = watch(reliefFlowControllerProvider(m_reliefId));
    View view = View::Error;
    qint64 pageId = 0;
    switch (value.kind()) {
    case state::AsyncValue<api::ReliefResponse>::Kind::Loading:
        view = View::Loading;
        break;
    case state::AsyncValue<api::ReliefResponse>::Kind::Error:
        view = View::Error;
        break;
    case state::AsyncValue<api::ReliefResponse>::Kind::Data: {
        const api::ReliefResponse &response = *value.valueOrNull();
        // A response without a node id ends the flow. One with a node id but no page keeps the
        // Error view set above, with page id 0.
        if (!response.nodeId) {
            view = View::End;
        } else if (response.page) {
            pageId = response.page->id;
            switch (response.page->type) {
            case api::PageType::assessment:
                view = View::Assessment;
                break;
            case api::PageType::prescription:
                view = View::Prescription;
                break;
            case api::PageType::infographic:
                view = View::Infographic;
                // An infographic node passes no page id to the view.
                pageId = 0;
                break;
            }
        }
        break;
    }
    }
    // viewChanged fires only when the view or the page id differs. Two assessment nodes in a row
    // with different page ids still signal.
    if (view == m_view && pageId == m_pageId)
        return;
    m_view = view;
    m_pageId = pageId;
    emit viewChanged();
}

void ReliefStepModel::setReliefIdNumber(double reliefId) {
    // The double is truncated before it is compared, so 7.9 and 7 count as the same id.
    if (m_reliefId == qint64(reliefId))
        return;
    m_reliefId = qint64(reliefId);
    emit reliefIdChanged();
}

void ReliefStepModel::confirmAnswers(AssessmentQuestion *question) {
    if (!question)
        return;
    // The returned task is held in a local and never awaited. The controller drops the request if
    // a step is already loading.
    auto step =
        notifier(reliefFlowControllerProvider(m_reliefId))->fetchNextPage(question->handedOverValues());
}

void ReliefStepModel::completeExercise() {
    // This asks for the next page with no answers, so the controller sends only the answers
    // gathered so far.
    auto step = notifier(reliefFlowControllerProvider(m_reliefId))->fetchNextPage();
}

} // namespace voqa

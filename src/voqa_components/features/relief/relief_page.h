#pragma once

// The relief flow's pages: the welcome page (start page "relief"), and the flow page, which shows the
// node the flow's controller stands on, or its loading view, error screen or end page.

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "platform/state/view_model.h"
#include "voqa_components/routing/page_route.h"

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
class ReliefWelcomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    // Pushes the flow page over the welcome page, so back from the flow returns here.
    Q_INVOKABLE void openFlow(int reliefId);
};

// What the flow page shows for its relief id.
class ReliefFlowModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int reliefId READ reliefId WRITE setReliefId NOTIFY reliefIdChanged)
    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    // The assessment's or exercise's id on an assessment or exercise node, otherwise 0.
    Q_PROPERTY(int pageId READ pageId NOTIFY viewChanged)
public:
    // Error also covers a node the flow cannot show (a node id without a page).
    enum class View { Loading, Error, Assessment, Prescription, Infographic, End };
    Q_ENUM(View)

    using voqa::state::ViewModel::ViewModel;

    int reliefId() const { return m_reliefId; }
    void setReliefId(int reliefId);
    View view() const { return m_view; }
    int pageId() const { return int(m_pageId); }

signals:
    void reliefIdChanged();
    void viewChanged();

protected:
    void rebuild() override;

private:
    int m_reliefId = 0;
    View m_view = View::Loading;
    qint64 m_pageId = 0;
};

// How a node moves its flow on: the assessment node with its answer map, the exercise node when the
// exercise ends or the user presses next. Neither is awaited; a step asked for while one is in flight is
// ignored by the flow.
class ReliefStepModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int reliefId MEMBER m_reliefId NOTIFY reliefIdChanged)
public:
    using voqa::state::ViewModel::ViewModel;

    // The answer map: assessment id text -> answer.
    Q_INVOKABLE void confirmValues(const QVariantMap &values);
    Q_INVOKABLE void completeExercise();

signals:
    void reliefIdChanged();

private:
    int m_reliefId = 0;
};

} // namespace voqa

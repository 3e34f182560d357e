#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_api/models/prescribed_exercise.h"
#include "voqa_components/routing/feature_routes.h"

namespace voqa {

struct PrescriptionsPage {
    static navigation::Route route() {
        return routes::prescriptions();
    }
};

// One body segment as the list shows it: its label in capitals and its exercise tiles, each
// {name, imageUrl, globalIndex}, numbered across all segments from 0.
class PrescriptionSegment {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QVariantList exercises MEMBER exercises)
public:
    QString label;
    QVariantList exercises;
    bool operator==(const PrescriptionSegment &) const = default;
};

// What PrescriptionsPage shows: prescriptionsProvider.
class PrescriptionsPageModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
    Q_PROPERTY(voqa::state::ListModel *segments READ segments CONSTANT)
public:
    explicit PrescriptionsPageModel(QObject *parent = nullptr);

    state::AsyncState::Value state() const { return m_state; }
    state::ListModel *segments() { return &m_segments; }
    const std::vector<PrescriptionSegment> &segmentItems() const { return m_segments.items(); }

    // Opens the player of the exercise at that global index of the list shown.
    Q_INVOKABLE void open(int globalIndex);

signals:
    void changed();

protected:
    void rebuild() override;

private:
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    state::GadgetListModel<PrescriptionSegment> m_segments;
    std::vector<api::PrescribedExercise> m_flattened;
};

} // namespace voqa

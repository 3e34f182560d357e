#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_api/models/prescribed_exercise.h"
#include "voqa_components/routing/feature_routes.h"

namespace voqa {

struct PrescriptionsPage {
    static navigation::Route route() { return routes::prescriptions(); }
};

// One exercise tile of a segment: `globalIndex` numbers the tiles across all segments from 0.
class PrescriptionTile {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(int globalIndex MEMBER globalIndex)
public:
    QString name;
    QString imageUrl;
    int globalIndex = 0;
    bool operator==(const PrescriptionTile &) const = default;
};

// One body segment as the list shows it: its label in capitals and its tiles, a list of
// PrescriptionTile owned by the page model.
class PrescriptionSegment {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(voqa::state::ListModel *exercises MEMBER exercises)
public:
    QString label;
    state::ListModel *exercises = nullptr;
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
    // The tiles of the segment in each row; rows of segments no longer shown keep theirs, emptied.
    std::vector<state::GadgetListModel<PrescriptionTile> *> m_tiles;
    std::vector<api::PrescribedExercise> m_flattened;
};

} // namespace voqa

#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_components/routing/feature_routes.h"

namespace voqa {

struct HealthScorePage {
    static navigation::Route route() { return routes::healthScore(); }
};

// A status's square: red, green and yellow by their exact upper-case names, black for anything else.
QColor bodyFlagColor(const QString &status);

// One body-segment row of the health-score page.
class BodyFlagRow {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString label;
    QColor color;
    bool operator==(const BodyFlagRow &) const = default;
};

// What HealthScorePage shows: healthScoreControllerProvider, and whether all flags are shown.
class HealthScorePageModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
    // The score as the backend sent it (64 bits), and the ring's share of it within 0..100.
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY changed)
    Q_PROPERTY(double ringProgress READ ringProgress NOTIFY changed)
    Q_PROPERTY(int totalBodyFlags READ totalBodyFlags NOTIFY changed)
    // "SEE ALL" is offered only past four flags.
    Q_PROPERTY(bool canShowAll READ canShowAll NOTIFY changed)
    Q_PROPERTY(bool showAll READ showAll NOTIFY changed)
    Q_PROPERTY(voqa::state::ListModel *flags READ flags CONSTANT)
public:
    explicit HealthScorePageModel(QObject *parent = nullptr);

    state::AsyncState::Value state() const { return m_state; }
    std::int64_t score() const { return m_score; }
    QString scoreText() const { return QString::number(m_score); }
    double ringProgress() const;
    int totalBodyFlags() const { return m_total; }
    bool canShowAll() const { return m_total > 4; }
    bool showAll() const { return m_showAll; }
    state::ListModel *flags() { return &m_flags; }
    const std::vector<BodyFlagRow> &flagRows() const { return m_flags.items(); }

    // "SEE ALL" / "SEE LESS".
    Q_INVOKABLE void toggleShowAll();

signals:
    void changed();

protected:
    void rebuild() override;

private:
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    std::int64_t m_score = 0;
    int m_total = 0;
    bool m_showAll = false;
    state::GadgetListModel<BodyFlagRow> m_flags;
};

} // namespace voqa

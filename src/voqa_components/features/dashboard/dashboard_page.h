#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_components/routing/feature_routes.h"

namespace voqa {

struct HealthDashboardPage {
    static navigation::Route route() { return routes::healthDashboard(); }
};

// One feature tile of the dashboard.
class DashboardTile {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
public:
    QString key;
    QString icon;
    QString title;
    QString subtitle;
    bool operator==(const DashboardTile &) const = default;
};

// Every tile in its fixed order.
const std::vector<DashboardTile> &dashboardTiles();
// The tiles the host lists, in the fixed order; duplicates and unknown keys add nothing.
std::vector<DashboardTile> shownDashboardTiles(const std::vector<std::string> &items);

// What HealthDashboardPage shows: the tiles of the module keys' dashboard items.
class HealthDashboardModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::ListModel *tiles READ tiles CONSTANT)
public:
    explicit HealthDashboardModel(QObject *parent = nullptr);
    state::ListModel *tiles() { return &m_tiles; }
    const std::vector<DashboardTile> &tileItems() const { return m_tiles.items(); }

    // Pushes the page of the tile with that key over the dashboard; a page the module does not hold
    // (yet) opens nothing.
    Q_INVOKABLE void open(const QString &key);

protected:
    void rebuild() override;

private:
    state::GadgetListModel<DashboardTile> m_tiles;
};

} // namespace voqa

#pragma once

// The catalogue page: "Recommended for you" and one row per host category, or all templates in a grid
// without categories. Each item reads its template through a scope of its own.

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_components/app/page_route.h"
#include "voqa_components/features/workout/domain/workout_template.h"
#include "voqa_components/utils/shown_text.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace voqa::workout {

struct SessionsPage {
    static navigation::Route route() { return pageRoute("minis", componentsQml("SessionsPage.qml")); }
};

// One item of a list: the scope that hands it its template.
struct MiniTemplate {
    Q_GADGET
    Q_PROPERTY(QObject *scope MEMBER scope)
    Q_PROPERTY(qint64 templateId MEMBER templateId)
public:
    QObject *scope = nullptr;
    qint64 templateId = 0;

    qint64 key() const { return templateId; }
    bool operator==(const MiniTemplate &) const = default;
};

// One category row: its name and its templates.
struct MiniCategory {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(voqa::state::ListModel *templates MEMBER templates)
public:
    QString name;
    state::ListModel *templates = nullptr;

    bool operator==(const MiniCategory &) const = default;
};

class SessionsModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
    Q_PROPERTY(Layout layout READ layout NOTIFY changed)
    Q_PROPERTY(voqa::state::ListModel *recommended READ recommended CONSTANT)
    Q_PROPERTY(voqa::state::ListModel *categories READ categories CONSTANT)
    Q_PROPERTY(voqa::state::ListModel *workouts READ workouts CONSTANT)
public:
    // Which list the page shows: nothing at all, the grid of all templates (no host categories), or the
    // recommended list with the category rows.
    enum Layout { Empty, Grid, Categories };
    Q_ENUM(Layout)

    explicit SessionsModel(QObject *parent = nullptr);

    state::AsyncState::Value state() const { return m_state; }
    Layout layout() const { return m_layout; }
    state::ListModel *recommended() const { return m_recommended; }
    state::ListModel *categories() const { return m_categories; }
    state::ListModel *workouts() const { return m_workouts; }

signals:
    void changed();

protected:
    void rebuild() override;

private:
    struct ScopeEntry {
        WorkoutTemplate workoutTemplate;
        QPointer<state::Scope> scope;
        bool used = false;
    };
    // The items of `templates`, each with the scope of its template (one scope per distinct template).
    std::vector<MiniTemplate> items(const std::vector<WorkoutTemplate> &templates);

    state::AsyncState::Value m_state = state::AsyncState::Loading;
    Layout m_layout = Empty;
    state::GadgetListModel<MiniTemplate> *m_recommended;
    state::GadgetListModel<MiniCategory> *m_categories;
    state::GadgetListModel<MiniTemplate> *m_workouts;
    std::vector<state::GadgetListModel<MiniTemplate> *> m_rows;
    std::vector<ScopeEntry> m_scopes;
};

// The C++ side of an item: its template, from the scope it is given, and what a tap does.
class MiniWorkoutModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
public:
    explicit MiniWorkoutModel(QObject *parent = nullptr) : voqa::state::ViewModel(parent) {}

    bool ready() const { return m_ready; }
    QString name() const { return shownText(m_template.name, ShownLength::Title); }
    QString imageUrl() const { return QString::fromStdString(m_template.linkToImage); }
    QString durationText() const { return QString::number(m_template.duration) + " min"; }
    QString description() const { return shownText(m_template.description, ShownLength::Description); }

    // Chooses the template and opens the loading page, which generates the session from it.
    Q_INVOKABLE void select();

signals:
    void changed();

protected:
    void rebuild() override;

private:
    bool m_ready = false;
    WorkoutTemplate m_template;
};

} // namespace voqa::workout

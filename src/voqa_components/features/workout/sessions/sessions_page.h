#pragma once

// The catalogue page: "Recommended for you" and one row per host category, or all templates in a grid
// without categories. Each item reads its template through a scope of its own.

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/utils/shown_text.h"
#include "workout_repository/workout_template.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace voqa::workout {

struct SessionsPage {
    static navigation::Route route() { return routes::sessions(); }
};

// A template as the lists hold it: shared with the catalogue the page shows, never copied per row.
using TemplateRef = std::shared_ptr<const WorkoutTemplate>;

// One template of a category row.
struct MiniTemplate {
    Q_GADGET
    Q_PROPERTY(voqa::workout::TemplateRef workout MEMBER workout)
public:
    TemplateRef workout;

    // The same row when it holds the same template object: a new catalogue replaces every row.
    bool operator==(const MiniTemplate &) const = default;
};

// What a row of the page's list holds: two templates of the grid, one recommended template, or a category
// with its own row of templates.
namespace MiniRowKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { GridRow, RecommendedRow, CategoryRow };
Q_ENUM_NS(Value)
} // namespace MiniRowKind

// One row of the page's list.
struct MiniRow {
    Q_GADGET
    Q_PROPERTY(voqa::workout::MiniRowKind::Value kind MEMBER kind)
    Q_PROPERTY(voqa::workout::TemplateRef workout MEMBER workout)
    Q_PROPERTY(voqa::workout::TemplateRef second MEMBER second)
    Q_PROPERTY(bool hasSecond READ hasSecond)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(voqa::state::ListModel *templates MEMBER templates)
    Q_PROPERTY(bool firstCategory MEMBER firstCategory)
public:
    MiniRowKind::Value kind = MiniRowKind::GridRow;
    TemplateRef workout{};
    TemplateRef second{}; // the grid's right-hand template, if any
    QString name{};       // a category's name
    state::ListModel *templates = nullptr;
    bool firstCategory = false;

    bool hasSecond() const { return second != nullptr; }
    bool operator==(const MiniRow &) const = default;
};

class SessionsModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
    Q_PROPERTY(Layout layout READ layout NOTIFY changed)
    Q_PROPERTY(voqa::state::ListModel *rows READ rows CONSTANT)
public:
    // Which list the page shows: nothing at all, the grid of all templates (no host categories), or the
    // recommended list with the category rows.
    enum Layout { Empty, Grid, Categories };
    Q_ENUM(Layout)

    explicit SessionsModel(QObject *parent = nullptr);

    state::AsyncState::Value state() const { return m_state; }
    Layout layout() const { return m_layout; }
    state::ListModel *rows() const { return m_rows; }
    const std::vector<MiniRow> &rowItems() const { return m_rows->items(); }

signals:
    void changed();

protected:
    void rebuild() override;

private:
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    Layout m_layout = Empty;
    state::GadgetListModel<MiniRow> *m_rows;
    // The template rows of the categories, one per category shown.
    std::vector<state::GadgetListModel<MiniTemplate> *> m_categoryTemplates;
};

// The provider scope of one list item: overrides currentMiniWorkoutProvider with the item's template.
// Each delegate makes its own, so only the items that exist have one.
class MiniWorkoutScope : public voqa::state::Scope {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant workout READ workout WRITE setWorkout NOTIFY workoutChanged)
public:
    explicit MiniWorkoutScope(QObject *parent = nullptr)
        : MiniWorkoutScope(std::make_shared<TemplateRef>(), parent) {}

    QVariant workout() const { return QVariant::fromValue(*m_current); }
    // A TemplateRef; the items rebuild only when the template differs from the one they show.
    void setWorkout(const QVariant &workout);

signals:
    void workoutChanged();

private:
    MiniWorkoutScope(std::shared_ptr<TemplateRef> current, QObject *parent);

    std::shared_ptr<TemplateRef> m_current;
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
    QString name() const { return m_name; }
    QString imageUrl() const { return m_imageUrl; }
    QString durationText() const { return m_durationText; }
    QString description() const { return m_description; }

    // Chooses the template and opens the loading page, which generates the session from it.
    Q_INVOKABLE void select();

signals:
    void changed();

protected:
    void rebuild() override;

private:
    bool m_ready = false;
    // What the item shows of its template, not the template: one of megabytes stays where it is.
    std::int64_t m_id = 0;
    QString m_name;
    QString m_imageUrl;
    QString m_durationText;
    QString m_description;
};

} // namespace voqa::workout

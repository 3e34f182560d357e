#pragma once

// The assessment list page: every category of the list as a titled section of cards.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <vector>

#include "assessments_repository/assessment_list.h"
#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_components/routing/feature_routes.h"

namespace voqa {

struct AssessmentsPage {
    static navigation::Route route() { return routes::assessments(); }
};

// Which row a row is across two lists: its category and, for an entry, whether it is a series and its id.
struct AssessmentListRowKey {
    std::int64_t categoryId = 0;
    char kind = 't'; // 't' title, 's' series, 'a' single assessment
    std::int64_t entryId = 0;
    bool operator==(const AssessmentListRowKey &) const = default;
};

// One row of the list: a category's title, or one of its entries (a series or a single assessment).
struct AssessmentListRow {
    Q_GADGET
    Q_PROPERTY(bool isTitle MEMBER isTitle)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString thumbnailUrl MEMBER thumbnailUrl)
    Q_PROPERTY(bool completed MEMBER completed)
    // The last row of its category, which keeps the space before the next one.
    Q_PROPERTY(bool sectionEnd MEMBER sectionEnd)
public:
    bool isTitle = false;
    QString title{};
    QString description{};
    QString thumbnailUrl{};
    bool completed = false;
    bool sectionEnd = false;
    std::int64_t categoryId = 0;
    std::optional<std::int64_t> assessmentId{};
    std::optional<std::int64_t> seriesId{};

    // Rows stay the same rows across a refresh while their category and entry do.
    AssessmentListRowKey key() const;
    bool operator==(const AssessmentListRow &) const = default;
};

// The rows of the list page, section after section: a category's title when it has a name, then its
// entries; a category with neither has no row.
std::vector<AssessmentListRow> assessmentListRows(const std::vector<AssessmentCategory> &categories);

// What AssessmentsPage shows: assessmentsProvider as rows.
class AssessmentsPageModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
    Q_PROPERTY(voqa::state::ListModel *rows READ rows CONSTANT)
public:
    explicit AssessmentsPageModel(QObject *parent = nullptr);

    state::AsyncState::Value state() const { return m_state; }
    state::ListModel *rows() { return &m_rows; }
    const std::vector<AssessmentListRow> &rowItems() const { return m_rows.items(); }

    // A tap on the card of `row`: counts an assessment start, then opens the single assessment or the
    // series. Acts only while the list is the top page, so a second tap in the same turn does nothing.
    Q_INVOKABLE void open(int row);

signals:
    void changed();

protected:
    void rebuild() override;

private:
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    state::GadgetListModel<AssessmentListRow> m_rows;
};

// The counter under the list's title: assessmentsCounterProvider. A model of its own, so a new count
// does not make the page go over its rows again.
class AssessmentCounterModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "3/8 complete"
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    using ViewModel::ViewModel;
    QString text() const { return m_text; }

signals:
    void changed();

protected:
    void rebuild() override;

private:
    QString m_text;
};

} // namespace voqa

template <> struct std::hash<voqa::AssessmentListRowKey> {
    std::size_t operator()(const voqa::AssessmentListRowKey &key) const noexcept {
        return voqa::hashCombine(voqa::hashCombine(std::hash<std::int64_t>()(key.categoryId), key.kind),
                                 std::hash<std::int64_t>()(key.entryId));
    }
};

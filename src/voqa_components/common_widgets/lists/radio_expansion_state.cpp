/*
 * Tracks which panel of a model-backed radio list is open by the 64-bit value in valueRole rather
 * than by row. Every model change simply re-signals changed, so QML re-asks each row's state. tap
 * returns the reports that QML plays out.
 */
#include "voqa_components/common_widgets/lists/radio_expansion_state.h"

namespace voqa {

void RadioExpansionState::setModel(QAbstractItemModel *model) {
    if (m_model == model)
        return;
    // Drops every connection from the old model to this object.
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (model) {
        // Rows that come, go or change may move the open value to other panels.
        connect(model, &QAbstractItemModel::rowsInserted, this, &RadioExpansionState::changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &RadioExpansionState::changed);
        connect(model, &QAbstractItemModel::rowsMoved, this, &RadioExpansionState::changed);
        connect(model, &QAbstractItemModel::modelReset, this, &RadioExpansionState::changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, &RadioExpansionState::changed);
        connect(model, &QAbstractItemModel::dataChanged, this, &RadioExpansionState::changed);
    }
    // Re-resolves the role name against the new model, since role ids differ between models.
    setValueRole(m_valueRole);
    emit changed();
}

void RadioExpansionState::setValueRole(const QString &role) {
    m_valueRole = role;
    // An unknown role name gives -1, and valueAt then answers none for every row.
    m_role = m_model ? m_model->roleNames().key(role.toUtf8(), -1) : -1;
    emit changed();
}

std::optional<qint64> RadioExpansionState::valueAt(int index) const {
    if (!m_model || m_role < 0 || index < 0 || index >= count())
        return std::nullopt;
    return m_model->data(m_model->index(index, 0), m_role).toLongLong();
}

bool RadioExpansionState::isExpanded(int index) const {
    return m_open && valueAt(index) == m_open;
}

bool RadioExpansionState::gapBefore(int index) const {
    return isExpanded(index) && index > 0 && !isExpanded(index - 1);
}

bool RadioExpansionState::gapAfter(int index) const {
    return isExpanded(index) && index < count() - 1;
}

QVariantList RadioExpansionState::tap(int index) {
    const std::optional<qint64> tapped = valueAt(index);
    if (!tapped)
        return {};
    const bool wasExpanded = isExpanded(index);
    QVariantList reports;
    if (m_open) {
        // With values [5, 7, 5], 5 open and row 1 tapped, the reports are [0, false], [2, false],
        // [1, true], and 7 becomes open.
        for (int j = 0; j < count(); ++j)
            if (j != index && valueAt(j) == m_open)
                reports.append(QVariant(QVariantList{j, false}));
    }
    if (wasExpanded)
        m_open.reset();
    else
        m_open = tapped;
    emit changed();
    reports.append(QVariant(QVariantList{index, !wasExpanded}));
    return reports;
}

} // namespace voqa

#include "voqa_components/common_widgets/lists/radio_expansion_state.h"

namespace voqa {

void RadioExpansionState::setValues(const QList<int> &values) {
    if (values == m_values)
        return;
    m_values = values;
    emit changed();
}

bool RadioExpansionState::isExpanded(int index) const {
    return m_open && index >= 0 && index < m_values.size() && m_values[index] == *m_open;
}

bool RadioExpansionState::gapBefore(int index) const {
    return isExpanded(index) && index > 0 && !isExpanded(index - 1);
}

bool RadioExpansionState::gapAfter(int index) const {
    return isExpanded(index) && index < m_values.size() - 1;
}

QVariantList RadioExpansionState::tap(int index) {
    if (index < 0 || index >= m_values.size())
        return {};
    const bool wasExpanded = isExpanded(index);
    QVariantList reports;
    if (m_open) {
        for (int j = 0; j < m_values.size(); ++j)
            if (j != index && m_values[j] == *m_open)
                reports.append(QVariant(QVariantList{j, false}));
    }
    if (wasExpanded)
        m_open.reset();
    else
        m_open = m_values[index];
    emit changed();
    reports.append(QVariant(QVariantList{index, !wasExpanded}));
    return reports;
}

} // namespace voqa

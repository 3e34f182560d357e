/*
 * Keeps one open/closed controller per list item and the list of open ones. A tile toggles its own
 * controller and then calls tileTapped, which appends it to the open list or removes it. At the
 * maxOpened limit, the entry opened last is collapsed first.
 */
#include "voqa_components/common_widgets/lists/expanded_tile.h"

namespace voqa {

void ExpandedTileController::toggle() {
    m_isExpanded = !m_isExpanded;
    emit isExpandedChanged();
}

void ExpandedTileController::collapse() {
    m_isExpanded = false;
    emit isExpandedChanged();
}

void ExpandedTileListState::setItemCount(int count) {
    if (count == m_itemCount)
        return;
    m_itemCount = count;
    // Only adds controllers. After the count shrinks, controllerAt still answers for indices up to
    // the largest count ever set.
    makeControllers();
    emit itemCountChanged();
}

void ExpandedTileListState::setMaxOpened(int v) {
    if (v == m_maxOpened)
        return;
    m_maxOpened = v;
    emit maxOpenedChanged();
}

void ExpandedTileListState::makeControllers() {
    // Controllers are kept for the life of the list; a count that grows later gets closed controllers
    // for the new items instead of an index past the end.
    while (m_controllers.size() < m_itemCount)
        m_controllers.append(new ExpandedTileController(this));
}

QList<QObject *> ExpandedTileListState::openedTilesControllers() const {
    return QList<QObject *>(m_opened.begin(), m_opened.end());
}

ExpandedTileController *ExpandedTileListState::controllerAt(int index) const {
    return index >= 0 && index < m_controllers.size() ? m_controllers[index] : nullptr;
}

int ExpandedTileListState::openedIndexOf(int index) const {
    ExpandedTileController *c = controllerAt(index);
    return c ? int(m_opened.indexOf(c)) : -1;
}

void ExpandedTileListState::tileTapped(int index) {
    ExpandedTileController *tapped = controllerAt(index);
    if (!tapped)
        return;
    const qsizetype opened = m_opened.size();
    if (tapped->isExpanded()) {
        // With maxOpened 2, open [A, B] and C just toggled open: B collapses and notifies, and the
        // list becomes [A, C].
        if (opened == m_maxOpened && !m_opened.isEmpty()) {
            m_opened.takeLast()->collapse();
        }
        m_opened.append(tapped);
    } else {
        m_opened.removeAll(tapped);
    }
    emit openedChanged();
}

} // namespace voqa

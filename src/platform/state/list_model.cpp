#include "platform/state/list_model.h"

#include <algorithm>

namespace voqa::state {

namespace {

// Which of the matched new rows keep their item in place: the longest run of matches whose current
// rows rise, so everything else is one removal and one insertion. Patience sorting, O(n log n).
std::vector<bool> rowsKeptInOrder(const std::vector<int> &oldForNew) {
    std::vector<int> tailRow; // for each run length, the new row ending the best run of that length
    std::vector<int> before(oldForNew.size(), -1);
    for (int j = 0; j < int(oldForNew.size()); ++j) {
        const int old = oldForNew[std::size_t(j)];
        if (old < 0)
            continue;
        auto at = std::lower_bound(tailRow.begin(), tailRow.end(), old,
                                   [&](int row, int value) { return oldForNew[std::size_t(row)] < value; });
        if (at != tailRow.begin())
            before[std::size_t(j)] = *(at - 1);
        if (at == tailRow.end())
            tailRow.push_back(j);
        else
            *at = j;
    }
    std::vector<bool> kept(oldForNew.size(), false);
    for (int j = tailRow.empty() ? -1 : tailRow.back(); j >= 0; j = before[std::size_t(j)])
        kept[std::size_t(j)] = true;
    return kept;
}

} // namespace

int ListModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    return m_changing ? m_done + (m_oldCount - m_oldPos) : storedCount();
}

void ListModel::applyChange(int oldCount, const std::vector<int> &oldForNew, const std::vector<bool> &changed,
                            const std::function<void()> &commit) {
    const int newCount = int(oldForNew.size());
    const std::vector<bool> keptNew = rowsKeptInOrder(oldForNew);
    std::vector<bool> keptOld(std::size_t(oldCount), false);
    for (int j = 0; j < newCount; ++j)
        if (keptNew[std::size_t(j)])
            keptOld[std::size_t(oldForNew[std::size_t(j)])] = true;

    // One walk over both lists: rows before m_done already hold new items, rows after them still hold
    // the current items from m_oldPos on. Removed and inserted rows go in runs.
    m_changing = true;
    m_done = 0;
    m_oldPos = 0;
    m_oldCount = oldCount;
    while (m_oldPos < oldCount || m_done < newCount) {
        if (m_oldPos < oldCount && !keptOld[std::size_t(m_oldPos)]) {
            int end = m_oldPos;
            while (end < oldCount && !keptOld[std::size_t(end)])
                ++end;
            beginRemoveRows(QModelIndex(), m_done, m_done + (end - m_oldPos) - 1);
            m_oldPos = end;
            endRemoveRows();
        } else if (m_done < newCount && !keptNew[std::size_t(m_done)]) {
            int end = m_done;
            while (end < newCount && !keptNew[std::size_t(end)])
                ++end;
            beginInsertRows(QModelIndex(), m_done, end - 1);
            m_done = end;
            endInsertRows();
        } else {
            // A kept item: the same row on both sides.
            ++m_done;
            ++m_oldPos;
        }
    }
    commit();
    m_changing = false;

    for (int j = 0; j < newCount;) {
        if (!keptNew[std::size_t(j)] || !changed[std::size_t(j)]) {
            ++j;
            continue;
        }
        int end = j;
        while (end < newCount && keptNew[std::size_t(end)] && changed[std::size_t(end)])
            ++end;
        emit dataChanged(index(j), index(end - 1));
        j = end;
    }
    if (newCount != oldCount)
        emit countChanged();
}

} // namespace voqa::state

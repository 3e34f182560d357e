#pragma once

#include <QAbstractListModel>
#include <QMetaProperty>
#include <concepts>
#include <functional>
#include <unordered_map>
#include <vector>

namespace voqa::state {

// A list a page shows, as QML sees it: rows with named roles and a count. A new list is compared with
// the shown one and reaches QML as removed, inserted and changed rows, never as a reset, so delegates
// of rows that stay keep their state.
class ListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    int count() const { return rowCount(); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

signals:
    void countChanged();

protected:
    using QAbstractListModel::QAbstractListModel;

    // Moves the rows from `oldCount` current items to `oldForNew.size()` new ones. oldForNew[j] is the
    // current row whose item becomes new row j (the same item), or -1 for an item that is new;
    // changed[j] says that such a kept item's content differs. Between the signals, rows [0, doneRows())
    // are new items and the rest are current items from currentRow(doneRows()) on. `commit` makes the
    // new items current once every row has moved.
    void applyChange(int oldCount, const std::vector<int> &oldForNew, const std::vector<bool> &changed,
                     const std::function<void()> &commit);
    bool changing() const { return m_changing; }
    int doneRows() const { return m_done; }
    // During a change: the current item shown at `row` (row >= doneRows()).
    int currentRow(int row) const { return m_oldPos + row - m_done; }
    virtual int storedCount() const = 0;

private:
    bool m_changing = false;
    int m_done = 0;
    int m_oldPos = 0;
    int m_oldCount = 0;
};

// Items that know which item they are across two lists (an id); items without a key are matched by
// position.
template <typename T>
concept KeyedItem = requires(const T &item) {
    { std::hash<std::decay_t<decltype(item.key())>>()(item.key()) } -> std::convertible_to<std::size_t>;
};

// A ListModel of Q_GADGET items: each Q_PROPERTY of T is a role of the same name. T needs ==, which
// tells a changed row from an unchanged one, and may have key() to follow items that move, come and go
// (a moved item is removed and inserted again). A new list costs O(n log n), whatever changed.
template <typename T> class GadgetListModel : public ListModel {
public:
    explicit GadgetListModel(QObject *parent = nullptr) : ListModel(parent) {
        const QMetaObject &mo = T::staticMetaObject;
        for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
            m_roles.insert(Qt::UserRole + i, mo.property(i).name());
    }

    const std::vector<T> &items() const { return m_items; }
    const T &at(int row) const { return m_items.at(std::size_t(row)); }

    void setItems(std::vector<T> next) {
        const std::vector<int> oldForNew = match(next);
        std::vector<bool> changed(next.size(), false);
        for (std::size_t j = 0; j < next.size(); ++j)
            changed[j] = oldForNew[j] >= 0 && !(m_items[std::size_t(oldForNew[j])] == next[j]);
        m_next = &next;
        applyChange(int(m_items.size()), oldForNew, changed, [&] {
            m_items = std::move(next);
            m_next = nullptr;
        });
    }

    QVariant data(const QModelIndex &index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
            !m_roles.contains(role))
            return QVariant();
        return T::staticMetaObject.property(role - Qt::UserRole).readOnGadget(&itemAt(index.row()));
    }
    QHash<int, QByteArray> roleNames() const override { return m_roles; }

protected:
    int storedCount() const override { return int(m_items.size()); }

private:
    const T &itemAt(int row) const {
        if (!changing())
            return m_items[std::size_t(row)];
        if (row < doneRows())
            return (*m_next)[std::size_t(row)];
        return m_items[std::size_t(currentRow(row))];
    }

    // For each new item, the current row holding the same item (equal keys are paired in order).
    std::vector<int> match(const std::vector<T> &next) const {
        std::vector<int> oldForNew(next.size(), -1);
        if (m_items.empty())
            return oldForNew; // a first list: every item is new
        if constexpr (KeyedItem<T>) {
            using Key = std::decay_t<decltype(next.front().key())>;
            std::unordered_map<Key, int> first;
            std::vector<int> following(m_items.size(), -1);
            first.reserve(m_items.size());
            for (int i = int(m_items.size()) - 1; i >= 0; --i) {
                auto [it, inserted] = first.try_emplace(m_items[std::size_t(i)].key(), i);
                if (!inserted) {
                    following[std::size_t(i)] = it->second;
                    it->second = i;
                }
            }
            for (std::size_t j = 0; j < next.size(); ++j) {
                auto it = first.find(next[j].key());
                if (it == first.end() || it->second < 0)
                    continue;
                oldForNew[j] = it->second;
                it->second = following[std::size_t(it->second)];
            }
        } else {
            for (std::size_t j = 0; j < next.size() && j < m_items.size(); ++j)
                oldForNew[j] = int(j);
        }
        return oldForNew;
    }

    std::vector<T> m_items;
    const std::vector<T> *m_next = nullptr;
    QHash<int, QByteArray> m_roles;
};

} // namespace voqa::state

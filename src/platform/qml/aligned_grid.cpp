/*
 * Arranges the item's visible children, except Repeaters, into a fixed number of equal-width
 * columns, filling rows in child order. Column and spacing changes, added or removed children, a
 * child's implicit size or visibility, a width change and component completion each call polish().
 * The following updatePolish, or an immediate forceLayout, runs layout. That pass sizes and places
 * every cell, sets the grid's implicit size and row count, then emits layoutDone.
 */
#include "platform/qml/aligned_grid.h"

#include <algorithm>

namespace voqa {

AlignedGrid::AlignedGrid(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, false);
}

void AlignedGrid::setColumns(int v) {
    // Clamping to at least 1 keeps the cell-width division in layout from dividing by zero.
    v = std::max(1, v);
    if (v == m_columns)
        return;
    m_columns = v;
    emit columnsChanged();
    polish();
}

void AlignedGrid::setRowSpacing(qreal v) {
    if (v == m_rowSpacing)
        return;
    m_rowSpacing = v;
    emit rowSpacingChanged();
    polish();
}

void AlignedGrid::setColumnSpacing(qreal v) {
    if (v == m_columnSpacing)
        return;
    m_columnSpacing = v;
    emit columnSpacingChanged();
    polish();
}

void AlignedGrid::forceLayout() {
    layout();
}

void AlignedGrid::itemChange(ItemChange change, const ItemChangeData &value) {
    if (change == ItemChildAddedChange) {
        QQuickItem *child = value.item;
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Drops every connection from the removed child to this grid, including the three made
        // when it was added.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void AlignedGrid::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void AlignedGrid::componentComplete() {
    QQuickItem::componentComplete();
    polish();
}

void AlignedGrid::updatePolish() {
    layout();
}

QList<QQuickItem *> AlignedGrid::cells() const {
    QList<QQuickItem *> out;
    for (QQuickItem *child : childItems()) {
        // A Repeater (or any other generator) is a child item of its own but not a cell.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            out.append(child);
    }
    return out;
}

void AlignedGrid::layout() {
    // A call that arrives while a layout is running returns at once.
    if (m_laying)
        return;
    m_laying = true;
    const QList<QQuickItem *> items = cells();
    // Example: width 300, 3 columns, spacing 10 gives (300 - 20) / 3 ≈ 93.33. If the spacing
    // exceeds the width, this is 0.
    const qreal cellWidth = std::max<qreal>(0, (width() - (m_columns - 1) * m_columnSpacing) / m_columns);
    qreal y = 0;
    qreal widest = 0;
    int rows = 0;
    for (qsizetype start = 0; start < items.size(); start += m_columns) {
        const qsizetype end = std::min<qsizetype>(start + m_columns, items.size());
        // Width first: a cell's implicit height may depend on its width (wrapped text).
        for (qsizetype i = start; i < end; ++i) {
            widest = std::max(widest, items[i]->implicitWidth());
            items[i]->setWidth(cellWidth);
        }
        qreal rowHeight = 0;
        for (qsizetype i = start; i < end; ++i)
            rowHeight = std::max(rowHeight, items[i]->implicitHeight());
        // Spacing goes only between rows, so a single row adds none.
        if (rows > 0)
            y += m_rowSpacing;
        for (qsizetype i = start; i < end; ++i) {
            const int column = int(i - start);
            items[i]->setPosition(QPointF(column * (cellWidth + m_columnSpacing), y));
            items[i]->setHeight(rowHeight);
        }
        y += rowHeight;
        ++rows;
    }
    // Uses the widest implicit width, read before setWidth, for every column. Widest 80, 3
    // columns, spacing 10 gives 260.
    setImplicitWidth(items.isEmpty() ? 0 : m_columns * widest + (m_columns - 1) * m_columnSpacing);
    setImplicitHeight(y);
    m_rows = rows;
    m_laying = false;
    emit layoutDone();
}

} // namespace voqa

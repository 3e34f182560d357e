#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// A grid with a fixed number of equal columns. Every visible child is one cell, placed row by row in
// child order; the cells of a row take the height of the row's tallest cell (by implicit height).
// The grid's implicit height is the height of its content, so it sizes itself inside a column.
class AlignedGrid : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY rowSpacingChanged)
    Q_PROPERTY(qreal columnSpacing READ columnSpacing WRITE setColumnSpacing NOTIFY columnSpacingChanged)
    Q_PROPERTY(int rows READ rows NOTIFY layoutDone)

public:
    explicit AlignedGrid(QQuickItem *parent = nullptr);

    int columns() const { return m_columns; }
    qreal rowSpacing() const { return m_rowSpacing; }
    qreal columnSpacing() const { return m_columnSpacing; }
    int rows() const { return m_rows; }
    void setColumns(int v);
    void setRowSpacing(qreal v);
    void setColumnSpacing(qreal v);

    // Lays the cells out now instead of at the next polish (tests, and callers that read positions).
    Q_INVOKABLE void forceLayout();

signals:
    void columnsChanged();
    void rowSpacingChanged();
    void columnSpacingChanged();
    void layoutDone();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    void componentComplete() override;

private:
    QList<QQuickItem *> cells() const;
    void layout();

    int m_columns = 1;
    qreal m_rowSpacing = 0;
    qreal m_columnSpacing = 0;
    int m_rows = 0;
    bool m_laying = false;
};

} // namespace voqa

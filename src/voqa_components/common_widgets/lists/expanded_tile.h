#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// Whether one tile of an expanded tile list is open. Both operations notify, changed or not.
class ExpandedTileController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY isExpandedChanged)

public:
    explicit ExpandedTileController(QObject *parent = nullptr) : QObject(parent) {}

    bool isExpanded() const { return m_isExpanded; }
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void collapse();

signals:
    void isExpandedChanged();

private:
    bool m_isExpanded = false;
};

// The list's side of the tiles: one closed controller per item, made when the count is set, and the
// controllers of the open tiles in the order they were opened. At most `maxOpened` stay open: opening
// one more collapses the one opened last.
class ExpandedTileListState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY itemCountChanged)
    Q_PROPERTY(int maxOpened READ maxOpened WRITE setMaxOpened NOTIFY maxOpenedChanged)
    Q_PROPERTY(QList<QObject *> openedTilesControllers READ openedTilesControllers NOTIFY openedChanged)

public:
    explicit ExpandedTileListState(QObject *parent = nullptr) : QObject(parent) {}

    int itemCount() const { return m_itemCount; }
    void setItemCount(int count);
    int maxOpened() const { return m_maxOpened; }
    void setMaxOpened(int v);
    QList<QObject *> openedTilesControllers() const;
    const QList<ExpandedTileController *> &tileControllers() const { return m_controllers; }

    Q_INVOKABLE ExpandedTileController *controllerAt(int index) const;
    // The open-one rule, run after the tapped tile has toggled its own controller.
    Q_INVOKABLE void tileTapped(int index);
    // Index of a controller in the open list, -1 when it is closed (for tests and QML).
    Q_INVOKABLE int openedIndexOf(int index) const;

signals:
    void itemCountChanged();
    void maxOpenedChanged();
    void openedChanged();

private:
    void makeControllers();

    int m_itemCount = 0;
    int m_maxOpened = 1;
    QList<ExpandedTileController *> m_controllers;
    QList<ExpandedTileController *> m_opened;
};

} // namespace voqa

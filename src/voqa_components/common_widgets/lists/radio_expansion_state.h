#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace voqa {

// The open panel of a radio expansion panel list. Panels are the rows of `model` and are told apart by
// the integer in their `valueRole` (64 bits, as option ids are); the list keeps the value of the open panel,
// so the same option stays open when the rows change. Each row's state is asked for on its own, so a view
// makes and asks only for the rows it shows.
class RadioExpansionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(QString valueRole READ valueRole WRITE setValueRole NOTIFY changed)
    // The open panel's value, or null when none is open (as at first).
    Q_PROPERTY(QVariant openValue READ openValue NOTIFY changed)

public:
    explicit RadioExpansionState(QObject *parent = nullptr) : QObject(parent) {}

    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);
    QString valueRole() const { return m_valueRole; }
    void setValueRole(const QString &role);
    QVariant openValue() const { return m_open ? QVariant(*m_open) : QVariant(); }

    int count() const { return m_model ? m_model->rowCount() : 0; }
    // The value of the panel at `index`; none out of range.
    std::optional<qint64> valueAt(int index) const;

    Q_INVOKABLE bool isExpanded(int index) const;
    // Gaps separate an open panel from its closed neighbours: before it unless it is first or its
    // predecessor is open too, after it unless it is last.
    Q_INVOKABLE bool gapBefore(int index) const;
    Q_INVOKABLE bool gapAfter(int index) const;

    // A tap on the header of panel `index`: closes the open panel (reported as closing for every other
    // panel sharing its value), then opens the tapped one, or closes it when it was open. Returns the
    // expansion reports to make, in order, as [panel index, is expanded] pairs.
    Q_INVOKABLE QVariantList tap(int index);

signals:
    void changed();

private:
    QPointer<QAbstractItemModel> m_model;
    QString m_valueRole;
    int m_role = -1;
    std::optional<qint64> m_open;
};

} // namespace voqa

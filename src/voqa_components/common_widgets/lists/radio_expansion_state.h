#pragma once

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace voqa {

// The open panel of a radio expansion panel list. Panels are told apart by their integer value; the
// list keeps the value of the open panel, so the same option stays open when the panels are rebuilt.
class RadioExpansionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The panels' values, in order.
    Q_PROPERTY(QList<int> values READ values WRITE setValues NOTIFY changed)
    // The open panel's value, or null when none is open (as at first).
    Q_PROPERTY(QVariant openValue READ openValue NOTIFY changed)
    // Per panel, in order: open; gap before; gap after.
    Q_PROPERTY(QList<bool> expanded READ expandedFlags NOTIFY changed)
    Q_PROPERTY(QList<bool> gapsBefore READ gapsBefore NOTIFY changed)
    Q_PROPERTY(QList<bool> gapsAfter READ gapsAfter NOTIFY changed)

public:
    explicit RadioExpansionState(QObject *parent = nullptr) : QObject(parent) {}

    QList<int> values() const { return m_values; }
    void setValues(const QList<int> &values);
    QVariant openValue() const { return m_open ? QVariant(*m_open) : QVariant(); }

    QList<bool> expandedFlags() const { return flags(&RadioExpansionState::isExpanded); }
    QList<bool> gapsBefore() const { return flags(&RadioExpansionState::gapBefore); }
    QList<bool> gapsAfter() const { return flags(&RadioExpansionState::gapAfter); }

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
    QList<bool> flags(bool (RadioExpansionState::*test)(int) const) const {
        QList<bool> out;
        for (int i = 0; i < m_values.size(); ++i)
            out.append((this->*test)(i));
        return out;
    }

    QList<int> m_values;
    std::optional<int> m_open;
};

} // namespace voqa

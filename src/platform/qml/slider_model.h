#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// Value side of TrackSlider: maps handle positions (0..1 along the track) to stepped values and back.
// A range with from >= to (or not a number) cannot be used: it reports disabled, shows its handles at
// `from` and never divides by the empty span.
class SliderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY rangeChanged)
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY rangeChanged)
    Q_PROPERTY(double step READ step WRITE setStep NOTIFY rangeChanged)
    Q_PROPERTY(bool rangeMode READ rangeMode WRITE setRangeMode NOTIFY rangeChanged)
    Q_PROPERTY(bool usable READ usable NOTIFY rangeChanged)
    Q_PROPERTY(double lowerValue READ lowerValue WRITE setLowerValue NOTIFY valuesChanged)
    Q_PROPERTY(double upperValue READ upperValue WRITE setUpperValue NOTIFY valuesChanged)
    Q_PROPERTY(double shownLower READ shownLower NOTIFY valuesChanged)
    Q_PROPERTY(double shownUpper READ shownUpper NOTIFY valuesChanged)
    Q_PROPERTY(double lowerFraction READ lowerFraction NOTIFY valuesChanged)
    Q_PROPERTY(double upperFraction READ upperFraction NOTIFY valuesChanged)

public:
    explicit SliderModel(QObject *parent = nullptr);

    double from() const { return m_from; }
    double to() const { return m_to; }
    double step() const { return m_step; }
    bool rangeMode() const { return m_rangeMode; }
    double lowerValue() const { return m_lower; }
    double upperValue() const { return m_upper; }
    void setFrom(double v);
    void setTo(double v);
    void setStep(double v);
    void setRangeMode(bool v);
    void setLowerValue(double v);
    void setUpperValue(double v);

    // True when from < to.
    bool usable() const;
    // The values as drawn: clamped into the range (lower never above upper in range mode), `from` when
    // the range cannot be used. In single mode the upper value is `to`.
    double shownLower() const;
    double shownUpper() const;
    double lowerFraction() const { return fractionOf(shownLower()); }
    double upperFraction() const { return fractionOf(shownUpper()); }

    // Position (0..1) of a value on the track; 0 when the range cannot be used.
    Q_INVOKABLE double fractionOf(double value) const;
    // The stepped value at a track position; `from` when the range cannot be used.
    Q_INVOKABLE double valueAt(double fraction) const;
    // The handle a press at `fraction` should take: the nearer one in range mode, else 0.
    Q_INVOKABLE int handleNear(double fraction) const;
    // Moves handle `index` (0 lower, 1 upper) to the track position; returns true when its value changed.
    // In range mode a handle stops at the other one. Does nothing on an unusable range.
    Q_INVOKABLE bool moveHandle(int index, double fraction);

signals:
    void rangeChanged();
    void valuesChanged();

private:
    double clampToRange(double v) const;
    template <typename T> void assign(T &field, T v, void (SliderModel::*changed)()) {
        if (field == v)
            return;
        field = v;
        emit(this->*changed)();
    }

    double m_from = 0;
    double m_to = 1;
    double m_step = 0;
    bool m_rangeMode = false;
    double m_lower = 0;
    double m_upper = 1;
};

} // namespace voqa

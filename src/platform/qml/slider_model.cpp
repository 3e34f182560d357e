/*
 * Implements SliderModel's setters and its mapping between track positions and values. Every
 * setter goes through assign, which stores and emits only on a real change. Stored lower and upper
 * values are kept exactly as written: clamping to the range and ordering the pair happen only when
 * they are read through shownLower and shownUpper, so QML may set them in any order. moveHandle
 * turns a track position into a stepped value, stops it at the other handle and writes it.
 */
#include "platform/qml/slider_model.h"

#include <algorithm>
#include <cmath>

namespace voqa {

SliderModel::SliderModel(QObject *parent) : QObject(parent) {
    // Shown values and fractions notify through valuesChanged but depend on from, to, step and
    // rangeMode, so every range change is forwarded to valuesChanged as well.
    connect(this, &SliderModel::rangeChanged, this, &SliderModel::valuesChanged);
}

void SliderModel::setFrom(double v) {
    assign(m_from, v, &SliderModel::rangeChanged);
}

void SliderModel::setTo(double v) {
    assign(m_to, v, &SliderModel::rangeChanged);
}

void SliderModel::setStep(double v) {
    assign(m_step, v, &SliderModel::rangeChanged);
}

void SliderModel::setRangeMode(bool v) {
    assign(m_rangeMode, v, &SliderModel::rangeChanged);
}

void SliderModel::setLowerValue(double v) {
    assign(m_lower, v, &SliderModel::valuesChanged);
}

void SliderModel::setUpperValue(double v) {
    assign(m_upper, v, &SliderModel::valuesChanged);
}

bool SliderModel::usable() const {
    // Written so that NaN bounds count as unusable too.
    return m_from < m_to && std::isfinite(m_from) && std::isfinite(m_to);
}

double SliderModel::clampToRange(double v) const {
    // std::clamp hands a NaN back unchanged, so NaN is mapped to `from` here instead.
    if (!usable() || std::isnan(v))
        return m_from;
    return std::clamp(v, m_from, m_to);
}

double SliderModel::shownLower() const {
    const double lower = clampToRange(m_lower);
    // Taking the smaller of the two shows a crossed pair in order: lower 0.8 and upper 0.3 are
    // drawn as 0.3 and 0.8.
    return m_rangeMode ? std::min(lower, clampToRange(m_upper)) : lower;
}

double SliderModel::shownUpper() const {
    if (!usable())
        return m_from;
    if (!m_rangeMode)
        return m_to;
    return std::max(clampToRange(m_upper), clampToRange(m_lower));
}

double SliderModel::fractionOf(double value) const {
    if (!usable())
        return 0;
    // Example: from 10, to 20, value 15 gives 0.5; value 25 is clamped to 20 and gives 1.
    return (clampToRange(value) - m_from) / (m_to - m_from);
}

double SliderModel::valueAt(double fraction) const {
    if (!usable() || std::isnan(fraction))
        return m_from;
    const double f = std::clamp(fraction, 0.0, 1.0);
    double v = m_from + f * (m_to - m_from);
    if (m_step > 0) {
        // Rounds to the nearest whole step counted from `from`: from 0, to 10, step 4, fraction 1
        // gives 10 / 4 = 2.5, rounded to 3, so 12, which the check below brings back to 8.
        v = m_from + std::round((v - m_from) / m_step) * m_step;
        // The last step may overshoot a range that is not a whole number of steps.
        if (v > m_to)
            v -= m_step;
    }
    // Keeps the floating-point result of stepping inside the range.
    return std::clamp(v, m_from, m_to);
}

int SliderModel::handleNear(double fraction) const {
    if (!m_rangeMode)
        return 0;
    const double lower = lowerFraction();
    const double upper = upperFraction();
    const double toLower = std::abs(fraction - lower);
    const double toUpper = std::abs(fraction - upper);
    if (toLower != toUpper)
        return toLower < toUpper ? 0 : 1;
    // Stacked handles: take the one that can move towards the press.
    if (fraction < lower)
        return 0;
    if (fraction > upper)
        return 1;
    // Pressed right on stacked handles: the upper one, unless it is already at the end of the
    // track and could not move, in which case the lower one.
    return upper >= 1.0 ? 0 : 1;
}

bool SliderModel::moveHandle(int index, double fraction) {
    if (!usable())
        return false;
    double v = valueAt(fraction);
    if (m_rangeMode) {
        // A handle is capped by the other's shown value, so a drag cannot cross it: with upper
        // shown at 0.4, dragging the lower handle to 0.7 stops it at 0.4.
        if (index == 0)
            v = std::min(v, shownUpper());
        else
            v = std::max(v, shownLower());
    }
    if (index == 1 && m_rangeMode) {
        // No change returns false and emits nothing, so callers can skip their own work.
        if (v == m_upper)
            return false;
        m_upper = v;
    } else {
        // Any index other than 1 in range mode, and any index at all in single mode, writes the
        // lower value.
        if (v == m_lower)
            return false;
        m_lower = v;
    }
    emit valuesChanged();
    return true;
}

} // namespace voqa

#pragma once

// What the frame benchmarks share: frames drawn as fast as they can be, and percentiles of their times.
#include <QSurfaceFormat>
#include <algorithm>
#include <vector>

namespace voqa::bench {

// Before the application exists: swaps stop waiting for the display, so a frame's interval is its cost.
inline void unthrottleFrames() {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
}

// The value at fraction p (0..1) of an ascending list; 0 for an empty one.
inline double percentile(const std::vector<double> &sorted, double p) {
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size() - 1) + 0.5))];
}

} // namespace voqa::bench

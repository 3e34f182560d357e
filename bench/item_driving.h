#pragma once

// What the benchmarks that drive a window share: finding and tapping its items, the machine's load and the
// process's resident memory.
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace voqa::bench {

// A visible item of that name under item (pages the navigator keeps below the top one are hidden).
inline QQuickItem *findVisible(QQuickItem *item, const QString &name) {
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem *hit = findVisible(child, name))
            return hit;
    }
    return nullptr;
}

// A click in the middle of item; false (and nothing clicked) when that lies outside its window, where
// a click reaches nothing.
inline bool click(QQuickItem *item) {
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    if (!item->window() || !QRect(QPoint(0, 0), item->window()->size()).contains(centre)) {
        std::fprintf(stderr, "%s lies outside the window\n", qPrintable(item->objectName()));
        return false;
    }
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre);
    return true;
}

// The 1, 5 and 15 minute load averages.
inline QString loadAverage() {
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

inline double residentMb() {
    QFile file("/proc/self/statm");
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const long pages = QString::fromLatin1(file.readAll()).section(' ', 1, 1).toLong();
    return double(pages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Least-squares slope of the samples against their position.
inline double slope(const std::vector<double> &samples) {
    const double n = double(samples.size());
    if (n < 2)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = double(i);
        sx += x;
        sy += samples[i];
        sxx += x * x;
        sxy += x * samples[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

} // namespace voqa::bench

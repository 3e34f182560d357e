#pragma once

// The process's peak resident memory, for the benchmarks that run each measurement in a process of its own.
#include <QByteArray>
#include <QFile>

namespace voqa::bench {

// VmHWM of /proc/self/status in kB; -1 where it cannot be read.
inline long peakRssKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace voqa::bench

#pragma once

// What the cache benchmarks share: runs in alternating order and their medians.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "side_by_side.h"

namespace voqa::bench {

// Runs each named measurement `rounds` times, rotating which goes first, and returns every figure by name.
// A measurement returns a negative figure when it failed; failures are left out and counted.
inline std::map<std::string, std::vector<double>>
alternate(int rounds, const std::vector<std::pair<std::string, std::function<double()>>> &runs,
          std::map<std::string, int> *failures = nullptr) {
    std::map<std::string, std::vector<double>> figures;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto &[name, run] = runs[(i + std::size_t(round)) % runs.size()];
            const double figure = run();
            if (figure >= 0)
                figures[name].push_back(figure);
            else if (failures)
                ++(*failures)[name];
        }
    }
    return figures;
}

// Runs the event loop until done() (checked on every turn and every millisecond) or the limit; false when
// the limit came first.
inline bool spinUntil(const std::function<bool()> &done, int limitMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.start(1);
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace voqa::bench

#pragma once

// Timing a piece of work against its reference in the same run: each round runs every contender once,
// in turn, with the order reversed every other round, so that load on the machine and warm caches fall on
// both alike. The medians over the rounds are what the benchmarks print.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace voqa::bench {

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline double timeMs(const std::function<void()> &run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median over `rounds` alternating rounds of what each of `runs` returns: the milliseconds it timed
// itself, for work that has to leave its setting up and clearing away out of the figure.
inline std::vector<double> alternatingMediansOfTimed(int rounds,
                                                     const std::vector<std::function<double()>> &runs) {
    std::vector<std::vector<double>> times(runs.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const std::size_t i = round % 2 ? runs.size() - 1 - k : k;
            times[i].push_back(runs[i]());
        }
    }
    std::vector<double> medians;
    for (const auto &t : times)
        medians.push_back(median(t));
    return medians;
}

// The median time in milliseconds of each of `runs`, over `rounds` alternating rounds.
inline std::vector<double> alternatingMedians(int rounds, const std::vector<std::function<void()>> &runs) {
    std::vector<std::function<double()>> timed;
    for (const auto &run : runs)
        timed.push_back([&run] { return timeMs(run); });
    return alternatingMediansOfTimed(rounds, timed);
}

} // namespace voqa::bench

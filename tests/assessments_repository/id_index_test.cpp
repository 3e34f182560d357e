/*
 * Checks that IdIndex numbers the distinct ids of a list 0, 1, 2 and so on, in the order each
 * first appears, and that find and contains agree for ids outside the list. Each Case carries the
 * ids to index and a set of ids to probe as absent. The parameterised test builds its own expected
 * numbering in a std::map and compares every entry against the index. For absent probes, find must
 * give npos and contains must be false.
 */
#include "assessments_repository/id_index.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace voqa {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// name doubles as the test-name suffix, so each must be a distinct valid identifier; any absent id
// that turns out to be in ids is skipped by the test.
struct Case {
    std::string name;
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> absent;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const Case &c, std::ostream *out) {
    *out << c.name;
}

// Arithmetic runs: steps(3, -3) gives 0, -3, -6, and steps(2, 4, 1) gives 1, 5.
std::vector<std::int64_t> steps(std::int64_t count, std::int64_t step, std::int64_t offset = 0) {
    std::vector<std::int64_t> out;
    for (std::int64_t k = 0; k < count; ++k)
        out.push_back(k * step + offset);
    return out;
}

// Enough random ids that probe runs collide and wrap past the end of a hashed table.
Case randomIds() {
    // A fixed seed makes the ids and the absent probes the same on every run.
    std::mt19937_64 random(7);
    Case c{"ManyRandom", {}, {}};
    for (int k = 0; k < 3000; ++k)
        c.ids.push_back(std::int64_t(random()));
    // The repeats copy the ids at positions 0, 7, …, 693, so duplicates are spread through the
    // list rather than adjacent.
    for (int k = 0; k < 100; ++k)
        c.ids.push_back(c.ids[k * 7]);
    // Random probes can hit an indexed id; the test skips those.
    for (int k = 0; k < 1000; ++k)
        c.absent.push_back(std::int64_t(random()));
    return c;
}

// Close ids index an array, far-apart ones a hashed table; both must number alike.
const std::vector<Case> &cases() {
    // The two array-edge cases differ by one in span, so ids on both sides of a span limit are
    // covered; Extremes probes the neighbours of both int64 ends, whose difference does not fit in
    // int64.
    static const std::vector<Case> all{
        {"Empty", {}, {0, 1, -1, kMin, kMax}},
        {"Run", steps(100, 1, 1), {0, 101, -1, kMin, kMax}},
        {"Repeats", {5, 3, 5, 4, 3, 5}, {2, 6}},
        {"NegativeAndZero", {-3, 0, -1, 2}, {-4, -2, 1, 3}},
        {"EdgeOfAnArray", {0, 71}, {-1, 1, 70, 72}},
        {"PastTheEdgeOfAnArray", {0, 72}, {-1, 1, 71, 73}},
        {"FarApart", {1, 1'000'000'000'000, -7, 42, 1'000'000'000'000}, {0, 2, 999'999'999'999, -8}},
        {"Extremes", {kMin, kMax, 0, kMin}, {kMin + 1, kMax - 1, 1, -1}},
        {"StepsOfAPowerOfTwo", steps(1000, std::int64_t(1) << 20), steps(1000, std::int64_t(1) << 20, 1)},
        {"StepsBelowZero", steps(500, -3), {1, -1, -2, -1500}},
        randomIds(),
    };
    return all;
}

class IdIndexNumbering : public ::testing::TestWithParam<Case> {};

TEST_P(IdIndexNumbering, NumbersDistinctIdsInOrderOfFirstAppearance) {
    const Case &c = GetParam();
    std::map<std::int64_t, std::uint32_t> expected;
    for (const std::int64_t id : c.ids)
        expected.try_emplace(id, std::uint32_t(expected.size()));

    const IdIndex index(c.ids);
    EXPECT_EQ(index.size(), expected.size());
    for (const auto &[id, number] : expected) {
        EXPECT_EQ(index.find(id), number) << id;
        EXPECT_TRUE(index.contains(id)) << id;
    }
    for (const std::int64_t id : c.absent) {
        if (expected.contains(id))
            continue;
        EXPECT_EQ(index.find(id), IdIndex::npos) << id;
        EXPECT_FALSE(index.contains(id)) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, IdIndexNumbering, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return info.param.name; });

} // namespace
} // namespace voqa

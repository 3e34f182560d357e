// Building the assessment list page's categories from decoded assessments (marking them completed, then
// grouping them into series and categories), as the number of assessments grows. The reference, timed in
// the same rounds, is one copy of the same decoded assessments: what grouping costs in units of the
// memory work of the list itself. Neither side's time includes freeing what it made.
//
//     build/bench/grouping/voqa-grouping-bench [--rounds N]
//
// n assessments in n / 10 series spread over ten categories, plus one category without series; two thirds
// have a thumbnail and half are answered. Assessments carry their full content (options, cues, texts).

#include "assessment_samples.h"
#include "assessments_repository/assessment_list.h"
#include "side_by_side.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace voqa;
using bench::Json;

struct Input {
    std::vector<api::Assessment> assessments;
    std::vector<api::UserAssessmentValue> values;
    std::vector<api::AssessmentCategory> categories;
};

Input input(std::int64_t n) {
    Input in;
    const std::int64_t seriesCount = std::max<std::int64_t>(1, n / 10);
    Json assessments = Json::array();
    Json values = Json::array();
    for (std::int64_t id = 1; id <= n; ++id) {
        assessments.push_back(bench::assessmentJson(id, id % seriesCount));
        if (id % 2 == 0)
            values.push_back(bench::userValueJson(id, id));
    }
    Json categories = Json::array();
    for (std::int64_t c = 0; c < 11; ++c) {
        Json series = Json::array();
        for (std::int64_t s = c; c < 10 && s < seriesCount; s += 10)
            series.push_back(bench::serieJson(s));
        categories.push_back(Json{{"id", c},
                                  {"name", "Category " + std::to_string(c)},
                                  {"order", c},
                                  {"assessment_series", series}});
    }
    in.assessments = json::read<std::vector<api::Assessment>>(assessments);
    in.values = json::read<std::vector<api::UserAssessmentValue>>(values);
    in.categories = json::read<std::vector<api::AssessmentCategory>>(categories);
    return in;
}

} // namespace

int main(int argc, char **argv) {
    int rounds = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));

    // Every size and its copy run in each round, in alternating order, so a change in the machine's speed
    // during the run falls on all of them alike. Small sizes are repeated so that each timing covers
    // about as many assessments as the largest one.
    const std::vector<std::int64_t> sizes{1'000, 10'000, 100'000};
    const std::int64_t perTiming = sizes.back();
    std::vector<Input> inputs;
    for (std::int64_t n : sizes)
        inputs.push_back(input(n));
    std::vector<std::vector<api::Assessment>> decoded(sizes.size());
    std::size_t sink = 0;
    std::vector<std::function<double()>> runs;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        const std::int64_t repeats = perTiming / sizes[s];
        runs.push_back([&, s, repeats] {
            double spent = 0;
            for (std::int64_t r = 0; r < repeats; ++r) {
                // The repository hands its freshly decoded list over: that copy is not part of the work,
                // and neither is dropping what was made.
                const Input &in = inputs[s];
                decoded[s] = in.assessments;
                std::vector<AssessmentCategory> categories;
                spent += bench::timeMs([&] {
                    categories = groupAssessmentCategories(std::move(decoded[s]), in.values, in.categories);
                });
                sink += categories.size();
            }
            return spent;
        });
        runs.push_back([&, s, repeats] {
            double spent = 0;
            for (std::int64_t r = 0; r < repeats; ++r) {
                std::vector<api::Assessment> copied;
                spent += bench::timeMs([&] { copied = inputs[s].assessments; });
                sink += copied.size();
            }
            return spent;
        });
    }
    const auto medians = bench::alternatingMediansOfTimed(rounds, runs);

    std::printf("%d alternating rounds over every size, medians; per assessment in ns\n", rounds);
    std::printf("%8s %10s %10s %10s %14s\n", "n", "group ms", "copy ms", "group/n", "group / copy");
    std::vector<double> perItem;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        const double repeats = double(perTiming / sizes[s]);
        const double g = medians[2 * s] / repeats;
        const double c = medians[2 * s + 1] / repeats;
        perItem.push_back(g * 1e6 / double(sizes[s]));
        std::printf("%8lld %10.3f %10.3f %10.1f %14.3f\n", static_cast<long long>(sizes[s]), g, c,
                    perItem.back(), g / c);
    }
    std::printf("grouping per assessment, 100k / 1k: %.2f\n", perItem.back() / perItem.front());
    return sink > 0 ? 0 : 1;
}

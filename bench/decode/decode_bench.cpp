// Decoding cost of the assessments list against parsing alone, and the cost of building the assessment
// list page's categories as the number of assessments grows.

#include "assessments_repository/assessment_list.h"
#include "voqa_api/models/assessment.h"
#include "voqa_api/resources/response_rules.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using voqa::json::Json;

Json assessmentJson(std::int64_t id, std::int64_t seriesId) {
    Json values = Json::array();
    for (int v = 0; v < 4; ++v)
        values.push_back(Json{{"id", id * 10 + v},
                              {"description", "Option " + std::to_string(v) + " of the answer scale"},
                              {"assessment_id", id},
                              {"value", std::to_string(v)},
                              {"assessment_value_image",
                               "https://cdn.example.test/values/" + std::to_string(id * 10 + v) + ".png"}});
    return Json{
        {"id", id},
        {"partner_id", 12},
        {"label", "Overhead reach " + std::to_string(id)},
        {"assessment_thumbnail",
         id % 3 == 0 ? Json() : Json("https://cdn.example.test/thumbs/" + std::to_string(id) + ".png")},
        {"assessment_video", "https://cdn.example.test/videos/" + std::to_string(id) + ".mp4"},
        {"assessment_type", id % 2 ? "Multiple Choice" : "Discrete slider"},
        {"assessment_series_id", seriesId},
        {"assessment_category_id", 3},
        {"cues",
         Json::array({"Stand tall with feet hip-width apart", "Raise both arms slowly", "Breathe out"})},
        {"description", "Raise your arms overhead as far as is comfortable and hold for two seconds."},
        {"available_assessment_values", values},
        {"is_bilateral", id % 5 == 0},
        {"assessment_question", "How far can you reach?"},
        {"answering_directions", "Pick the picture that looks most like you"},
        {"sub_assessment_order", id % 7},
        {"primary_assessment_id", nullptr}};
}

// About 5 MB of {"result": [assessment, ...]}.
const voqa::http::Response &fiveMegabyteResponse() {
    static const voqa::http::Response response = [] {
        Json list = Json::array();
        std::size_t size = 0;
        for (std::int64_t id = 1; size < 5'000'000; ++id) {
            list.push_back(assessmentJson(id, id / 10));
            size += list.back().dump().size() + 1;
        }
        voqa::http::Response r;
        r.statusCode = 200;
        r.text = Json{{"result", list}}.dump();
        return r;
    }();
    return response;
}

void ParseOnly(benchmark::State &state) {
    const auto &response = fiveMegabyteResponse();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(response.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * response.text.size()));
}
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);

void DecodeModels(benchmark::State &state) {
    const auto &response = fiveMegabyteResponse();
    std::size_t count = 0;
    for (auto _ : state) {
        auto assessments =
            voqa::api::detail::readResultList<voqa::api::Assessment>("GET /assessments", response);
        count = assessments.size();
        benchmark::DoNotOptimize(assessments);
    }
    state.counters["assessments"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * response.text.size()));
}
BENCHMARK(DecodeModels)->Unit(benchmark::kMillisecond);

// n assessments in n / 10 series, the series spread over ten categories, plus one category without series;
// half of the assessments answered.
void GroupCategories(benchmark::State &state) {
    const auto n = state.range(0);
    std::vector<voqa::api::Assessment> assessments;
    std::vector<voqa::api::UserAssessmentValue> values;
    const std::int64_t seriesCount = std::max<std::int64_t>(1, n / 10);
    for (std::int64_t id = 0; id < n; ++id) {
        voqa::api::Assessment a;
        a.id = id;
        a.label = "Assessment " + std::to_string(id);
        a.assessmentThumbnail = id % 3 ? "https://cdn.example.test/t.png" : "";
        a.assessmentSeriesId = id % seriesCount;
        assessments.push_back(std::move(a));
        if (id % 2 == 0)
            values.push_back(voqa::api::UserAssessmentValue{id, "user", 1, 1, id, "1", {}, {}});
    }
    std::vector<voqa::api::AssessmentCategory> categories(11);
    for (std::int64_t c = 0; c < 11; ++c)
        categories[static_cast<std::size_t>(c)] = {c, "Category " + std::to_string(c), c, {}};
    for (std::int64_t s = 0; s < seriesCount; ++s)
        categories[static_cast<std::size_t>(s % 10)].assessmentSeries.push_back({s, "Series", 0, "", ""});

    for (auto _ : state) {
        // The repository hands its freshly decoded list over; copying it here is not part of the work.
        state.PauseTiming();
        auto decoded = assessments;
        state.ResumeTiming();
        auto grouped =
            voqa::groupAssessmentCategories(voqa::markCompleted(std::move(decoded), values), categories);
        benchmark::DoNotOptimize(grouped);
        state.PauseTiming();
        grouped = {};
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(GroupCategories)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(300'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Prints the usual table and keeps the times for the summary lines.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto &run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto &t = reporter.times;
    if (t.count("ParseOnly") && t.count("DecodeModels"))
        std::printf("\ndecode into models / parse alone: %.2f\n", t["DecodeModels"] / t["ParseOnly"]);
    // Past the caches (100k and up) the time per assessment stays flat: the grouping is linear.
    for (const char *n : {"1000", "10000", "100000", "300000"}) {
        const std::string name = std::string("GroupCategories/") + n;
        if (t.count(name))
            std::printf("grouping %6s assessments: %9.3f ms, %7.1f ns per assessment\n", n, t[name],
                        t[name] * 1e6 / std::stod(n));
    }
    benchmark::Shutdown();
    return 0;
}

// Decoding a 5 MB assessments answer into the models, against parsing the same text into the JSON type
// the decoding reads (nlohmann::ordered_json) with the library's own parse. The module's parse builds the
// same document with a builder of its own. Both sides drop what they made, as a caller would.
//
//     build/bench/decode/voqa-decode-bench [--rounds N]

#include "assessment_samples.h"
#include "side_by_side.h"
#include "voqa_api/models/assessment.h"
#include "voqa_api/resources/response_rules.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv) {
    int rounds = 21;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));

    using voqa::bench::Json;
    voqa::http::Response response;
    response.statusCode = 200;
    Json list = Json::array();
    std::size_t count = 0;
    for (std::size_t size = 0; size < 5'000'000; ++count) {
        list.push_back(voqa::bench::assessmentJson(std::int64_t(count) + 1, std::int64_t(count) / 10));
        size += list.back().dump().size() + 1;
    }
    response.text = voqa::bench::envelope(list);

    std::size_t decoded = 0;
    const auto medians = voqa::bench::alternatingMedians(
        rounds, {[&] {
                     const Json document = Json::parse(response.text);
                     decoded = document.size();
                 },
                 [&] {
                     decoded = voqa::api::detail::readResultList<voqa::api::Assessment>("GET /assessments",
                                                                                        response)
                                   .size();
                 }});
    std::printf("answer of %.1f MB, %zu assessments, %d alternating rounds (medians)\n",
                double(response.text.size()) / 1e6, count, rounds);
    std::printf("parse into ordered_json:  %8.2f ms\n", medians[0]);
    std::printf("decode into the models:   %8.2f ms\n", medians[1]);
    std::printf("decode / parse: %.2f\n", medians[1] / medians[0]);
    return decoded > 0 ? 0 : 1;
}

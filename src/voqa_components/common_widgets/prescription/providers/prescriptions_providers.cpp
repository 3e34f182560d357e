#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"

#include "platform/json/value_helpers.h"
#include "voqa_components/services/api_providers.h"
#include "voqa_components/shared/user_list_fetch.h"

#include <stdexcept>

namespace voqa {

using Segments = std::vector<api::BodySegmentExercise>;

QCoro::Task<Segments> prescriptions(state::Ref &ref) {
    return fetchUserList<Segments>(ref, prescriptionsRepositoryProvider,
                                   [](const PrescriptionsRepository &repository, const std::string &userId) {
                                       return repository.getBodySegmentExercises(userId);
                                   });
}

namespace {

std::size_t exerciseCount(const Segments &segments) {
    std::size_t count = 0;
    for (const auto &segment : segments)
        count += segment.prescribedExercises.size();
    return count;
}

// The exercise at global index `position`, which lies inside the list.
const api::PrescribedExercise &exerciseAt(const Segments &segments, std::size_t position) {
    for (const auto &segment : segments) {
        if (position < segment.prescribedExercises.size())
            return segment.prescribedExercises[position];
        position -= segment.prescribedExercises.size();
    }
    throw std::out_of_range("global index past the prescriptions");
}

// The global index `index` when the list is shown as data (also while it refreshes) and the index lies
// inside it; none while the list loads or failed, and for an index from a list that has changed since.
std::optional<std::size_t> positionIn(const state::AsyncValue<Segments> &list, std::optional<int> index,
                                      std::size_t &count) {
    if (list.kind() != state::AsyncValue<Segments>::Kind::Data || !index || *index < 0)
        return std::nullopt;
    count = exerciseCount(*list.valueOrNull());
    if (static_cast<std::size_t>(*index) >= count)
        return std::nullopt;
    return static_cast<std::size_t>(*index);
}

} // namespace

std::size_t PrescriptionPosition::hash() const {
    return hashCombine(std::hash<std::int64_t>{}(id), hashOf(index));
}

NextPrescription nextPrescription(state::Ref &ref, std::optional<int> index) {
    const auto list = ref.watch(prescriptionsProvider);
    std::size_t count = 0;
    const auto current = positionIn(list, index, count);
    if (!current)
        return {};
    // The last exercise is followed by the first.
    const std::size_t next = *current + 1 == count ? 0 : *current + 1;
    return {static_cast<int>(next), exerciseAt(*list.valueOrNull(), next)};
}

PreviousPrescription previousPrescription(state::Ref &ref, std::optional<int> index) {
    const auto list = ref.watch(prescriptionsProvider);
    std::size_t count = 0;
    const auto current = positionIn(list, index, count);
    if (!current || *current == 0)
        return {};
    return {static_cast<int>(*current - 1), exerciseAt(*list.valueOrNull(), *current - 1)};
}

} // namespace voqa

#pragma once

// The current user's prescriptions and the walk through them in list order. A prescribed exercise's
// global index is its position from 0 among all segments' exercises taken one segment after another.

#include "platform/state/state.h"
#include "voqa_api/models/prescribed_exercise.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace voqa {

// Fetched again when the user id changes (not on other key changes) and by every watcher that comes
// after it was disposed.
QCoro::Task<std::vector<api::BodySegmentExercise>> prescriptions(state::Ref &ref);

inline const state::FutureProvider<std::vector<api::BodySegmentExercise>>
    prescriptionsProvider("prescriptionsProvider", state::Lifetime::AutoDispose, prescriptions);

// Which player asks: the exercise shown and its global index (none when it was not opened from the list).
// Only the index decides the answer; the id keeps players of different exercises apart.
struct PrescriptionPosition {
    std::int64_t id = 0;
    std::optional<int> index;

    bool operator==(const PrescriptionPosition &) const = default;
    std::size_t hash() const;
};

// Both members are set, or neither.
struct NextPrescription {
    std::optional<int> nextIndex;
    std::optional<api::PrescribedExercise> nextPrescribedExercise;

    bool operator==(const NextPrescription &) const = default;
};

struct PreviousPrescription {
    std::optional<int> previousIndex;
    std::optional<api::PrescribedExercise> previousPrescribedExercise;

    bool operator==(const PreviousPrescription &) const = default;
};

// Bodies of the providers below. While the list is loading or failed, and for an index that is none or
// outside the list, the answer is empty. The next of the last exercise is the first; the first has no
// previous.
NextPrescription nextPrescription(state::Ref &ref, std::optional<int> index);
PreviousPrescription previousPrescription(state::Ref &ref, std::optional<int> index);

} // namespace voqa

template <> struct std::hash<voqa::PrescriptionPosition> {
    std::size_t operator()(const voqa::PrescriptionPosition &position) const { return position.hash(); }
};

namespace voqa {

inline const state::ProviderFamily<NextPrescription, PrescriptionPosition>
    nextPrescriptionProvider("nextPrescriptionProvider", state::Lifetime::AutoDispose,
                             [](state::Ref &ref, const PrescriptionPosition &position) {
                                 return nextPrescription(ref, position.index);
                             });

inline const state::ProviderFamily<PreviousPrescription, PrescriptionPosition>
    previousPrescriptionProvider("previousPrescriptionProvider", state::Lifetime::AutoDispose,
                                 [](state::Ref &ref, const PrescriptionPosition &position) {
                                     return previousPrescription(ref, position.index);
                                 });

} // namespace voqa

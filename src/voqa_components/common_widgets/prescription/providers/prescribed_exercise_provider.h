#pragma once

#include "platform/state/state.h"
#include "voqa_api/models/prescribed_exercise.h"

#include <QCoro/QCoroTask>

#include <cstdint>

namespace voqa {

// One prescribed exercise by id, through the prescriptions repository (read, not watched).
QCoro::Task<api::PrescribedExercise> getPrescribedExercise(state::Ref &ref, const std::int64_t &id);

inline const state::FutureProviderFamily<api::PrescribedExercise, std::int64_t>
    getPrescribedExerciseProvider("getPrescribedExerciseProvider", state::Lifetime::AutoDispose,
                                  getPrescribedExercise);

} // namespace voqa

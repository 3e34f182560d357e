#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "voqa_api/models/prescribed_exercise.h"

namespace voqa {

// A prescribed exercise as QML hands it from a page to the player and the preview. QML reads none of
// its fields (the player and the preview show them), so it exposes none.
class PrescribedExerciseValue {
    Q_GADGET
    QML_VALUE_TYPE(prescribedExercise)
public:
    PrescribedExerciseValue() = default;
    // Implicit: C++ callers hand over the exercise itself.
    PrescribedExerciseValue(api::PrescribedExercise exercise) : exercise(std::move(exercise)) {}

    api::PrescribedExercise exercise;
    bool operator==(const PrescribedExerciseValue &) const = default;
};

} // namespace voqa

#pragma once

#include <exception>

namespace voqa {

// Failures of the prescriptions repository; no data of their own, the causing ApiClientError nested.
class PrescriptionsException : public std::exception {
public:
    const char *what() const noexcept override { return "PrescriptionsException"; }
};

class GetPrescribedExerciseFailure : public PrescriptionsException {
public:
    const char *what() const noexcept override { return "GetPrescribedExerciseFailure"; }
};

class GetBodySegmentExercisesFailure : public PrescriptionsException {
public:
    const char *what() const noexcept override { return "GetBodySegmentExercisesFailure"; }
};

} // namespace voqa

#pragma once

#include <exception>

namespace voqa {

// Failures of the assessments repository. They carry no data of their own; the ApiClientError that caused
// one is nested in it (std::rethrow_if_nested).
class AssessmentsException : public std::exception {
public:
    const char *what() const noexcept override { return "AssessmentsException"; }
};

class GetAssessmentFailure : public AssessmentsException {
public:
    const char *what() const noexcept override { return "GetAssessmentFailure"; }
};

class GetAssessmentsFailure : public AssessmentsException {
public:
    const char *what() const noexcept override { return "GetAssessmentsFailure"; }
};

class GetAssessmentCategoriesFailure : public AssessmentsException {
public:
    const char *what() const noexcept override { return "GetAssessmentCategoriesFailure"; }
};

// Raised by submitAssessmentValue (the name has no "Failure" ending).
class SubmitAssessmentValue : public AssessmentsException {
public:
    const char *what() const noexcept override { return "SubmitAssessmentValue"; }
};

} // namespace voqa

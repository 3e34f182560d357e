#pragma once

#include <exception>
#include <string>

namespace voqa::api {

// The backend answered with a status other than 200, or with a body that is not the expected models.
// `message` is the whole text: "<label> returned status <n> with the following response: \"<body>\"" or
// "<label> returned invalid response \"<body>\"".
class ApiClientError : public std::exception {
public:
    explicit ApiClientError(std::string message) : message_(std::move(message)) {}
    const std::string &message() const noexcept { return message_; }
    const char *what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

} // namespace voqa::api

#pragma once

#include <exception>
#include <string>

namespace voqa::api {

// The backend answered with a status other than 200, or with a body that is not the expected models.
// `message` is the whole text: "<label> returned status <n> with the following response: \"<body>\"" or
// "<label> returned invalid response \"<body>\"", where <body> is the body's first kilobyte.
class ApiClientError : public std::exception {
public:
    explicit ApiClientError(std::string message) : m_message(std::move(message)) {}
    const std::string &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

} // namespace voqa::api

#pragma once

#include <exception>
#include <string>

namespace voqa {

// The plain exception of the workout and health-score repositories. Its text form (and what()) is
// "Exception: " followed by the message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const std::string &message() const noexcept { return m_message; }
    const std::string &toString() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_message;
    std::string m_text;
};

// The text form of any caught failure: what() for exceptions of ours and the libraries', a fixed text
// for anything else.
std::string textFormOf(const std::exception_ptr &error);

} // namespace voqa

#pragma once

#include <exception>
#include <string>

namespace voqa {

// The plain exception of the workout and health-score repositories. Its text form (and what()) is
// "Exception: " followed by the message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const std::string &message() const noexcept { return message_; }
    const std::string &toString() const noexcept { return text_; }
    const char *what() const noexcept override { return text_.c_str(); }

private:
    std::string message_;
    std::string text_;
};

// The text form of any caught failure: what() for exceptions of ours and the libraries', a fixed text
// for anything else.
std::string textFormOf(const std::exception_ptr &error);

} // namespace voqa

#pragma once

#include "platform/channel/encodable_value.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace voqa::channel {

// Bytes that are not a valid message of the codec (bad type byte, truncated, bad UTF-8, trailing bytes).
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The other side answered with an error envelope, or a handler reports a failure to its caller.
class PlatformException : public std::exception {
public:
    PlatformException(std::string code, std::optional<std::string> message = std::nullopt,
                      EncodableValue details = {}, std::optional<std::string> stacktrace = std::nullopt);

    const char *what() const noexcept override { return m_text.c_str(); }

    std::string code;
    std::optional<std::string> message;
    EncodableValue details;
    std::optional<std::string> stacktrace;

private:
    std::string m_text;
};

// Nobody handles the method on the other side (the reply was empty).
class MissingPluginException : public std::exception {
public:
    explicit MissingPluginException(std::string message = {});

    const char *what() const noexcept override { return m_text.c_str(); }

    std::string message;

private:
    std::string m_text;
};

} // namespace voqa::channel

#include "platform/channel/channel_exceptions.h"

namespace voqa::channel {

PlatformException::PlatformException(std::string code, std::optional<std::string> message,
                                     EncodableValue details, std::optional<std::string> stacktrace)
    : code(std::move(code)), message(std::move(message)), details(std::move(details)),
      stacktrace(std::move(stacktrace)) {
    m_text = "PlatformException(" + this->code + ", " + this->message.value_or("null") + ")";
}

MissingPluginException::MissingPluginException(std::string message)
    : message(std::move(message)), m_text("MissingPluginException(" + this->message + ")") {}

} // namespace voqa::channel

#include "provider_client/plain_exception.h"

#include "platform/state/async_value.h"

namespace voqa {

Exception::Exception(std::string message)
    : m_message(std::move(message)), m_text("Exception: " + m_message) {}

std::string textFormOf(const std::exception_ptr &error) {
    return state::exceptionText(error);
}

} // namespace voqa

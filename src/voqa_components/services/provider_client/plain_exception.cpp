#include "voqa_components/services/provider_client/plain_exception.h"

#include "platform/state/async_value.h"

namespace voqa {

Exception::Exception(std::string message) : message_(std::move(message)), text_("Exception: " + message_) {}

std::string textFormOf(const std::exception_ptr &error) { return state::exceptionText(error); }

} // namespace voqa

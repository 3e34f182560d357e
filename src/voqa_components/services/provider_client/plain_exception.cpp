#include "voqa_components/services/provider_client/plain_exception.h"

namespace voqa {

Exception::Exception(std::string message) : message_(std::move(message)), text_("Exception: " + message_) {}

std::string textFormOf(const std::exception_ptr &error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace voqa

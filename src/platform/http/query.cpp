#include "platform/http/query.h"

namespace voqa::http {

std::string encodeQueryComponent(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string buildQuery(const QueryParameters &parameters) {
    std::string out;
    for (const auto &[key, value] : parameters) {
        if (!out.empty())
            out += '&';
        out += encodeQueryComponent(key);
        out += '=';
        out += encodeQueryComponent(value);
    }
    return out;
}

QUrl withQuery(QUrl url, const QueryParameters &parameters) {
    if (parameters.empty()) {
        url.setQuery(QString());
        return url;
    }
    // The text is fully encoded already; strict mode keeps every escape as it is.
    url.setQuery(QString::fromStdString(buildQuery(parameters)), QUrl::StrictMode);
    return url;
}

} // namespace voqa::http

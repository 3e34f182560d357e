#pragma once

#include <QUrl>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voqa::http {

// Query parameters in the order they are sent.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte of the UTF-8 text except A-Z a-z 0-9 - . _ ~ ("a b+c" -> "a%20b%2Bc"). Done by
// hand because QUrlQuery leaves "+", "[" and "]" alone and servers read a bare "+" as a blank.
std::string encodeQueryComponent(std::string_view text);

// "k1=v1&k2=v2", each key and value encoded by encodeQueryComponent.
std::string buildQuery(const QueryParameters &parameters);

// `url` with its query replaced by the encoded parameters (an empty list leaves no query).
QUrl withQuery(QUrl url, const QueryParameters &parameters);

} // namespace voqa::http

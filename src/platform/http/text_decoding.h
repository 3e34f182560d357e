#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>

namespace voqa::http {

struct DecodedText {
    std::string text;       // UTF-8
    bool malformed = false; // some bytes were not valid in the charset; each was replaced by U+FFFD
};

// The charset parameter of a Content-Type value, lower-cased and unquoted ("text/html; charset=\"UTF-8\""
// gives "utf-8"); none when it names none.
std::optional<std::string> charsetOf(std::string_view contentType);

// Decodes a body by the charset its Content-Type names. No charset, or one this client does not know, is
// read as UTF-8 (JSON is UTF-8). Latin-1 and its aliases (ascii included) decode every byte. Invalid bytes
// never throw: they become U+FFFD and `malformed` is set, so callers that need clean text can refuse it.
DecodedText decodeText(const QByteArray &bytes, std::string_view contentType);

// Error texts quote at most this much of a body: enough to see what came back, never megabytes of it.
inline constexpr std::size_t kQuotedBodyBytes = 1024;

// The longest start of UTF-8 `text` that has at most `maxBytes` bytes and ends on a character boundary.
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes);

} // namespace voqa::http

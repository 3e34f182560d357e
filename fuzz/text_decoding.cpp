// HTTP bodies: the first line is the Content-Type, the rest the body bytes.
#include "platform/http/text_decoding.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace voqa::http;

namespace {

bool validUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view contentType =
        newline == std::string_view::npos ? std::string_view{} : input.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);

    charsetOf(contentType);
    const DecodedText decoded =
        decodeText(QByteArray(body.data(), static_cast<qsizetype>(body.size())), contentType);
    // Whatever came in, the text handed on is UTF-8, and any cut of it for an error text stays UTF-8.
    if (!validUtf8(decoded.text))
        std::abort();
    const std::string_view quoted = utf8Prefix(decoded.text, size % (kQuotedBodyBytes + 1));
    if (quoted.size() > size % (kQuotedBodyBytes + 1) || decoded.text.substr(0, quoted.size()) != quoted ||
        !validUtf8(quoted))
        std::abort();
    return 0;
}

#include "platform/http/text_decoding.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cctype>

namespace voqa::http {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool isLatin1(const std::string &charset) {
    static constexpr std::array<std::string_view, 9> names = {"iso-8859-1", "iso8859-1", "iso_8859-1",
                                                              "latin1",     "latin-1",   "l1",
                                                              "us-ascii",   "ascii",     "iso-ir-100"};
    return std::find(names.begin(), names.end(), charset) != names.end();
}

DecodedText decodeWith(QStringConverter::Encoding encoding, const QByteArray &bytes) {
    // Stateless: a sequence cut off at the end counts as invalid instead of waiting for more bytes.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return {text.toStdString(), decoder.hasError()};
}

} // namespace

std::optional<std::string> charsetOf(std::string_view contentType) {
    std::size_t pos = contentType.find(';');
    while (pos != std::string_view::npos) {
        std::string_view rest = contentType.substr(pos + 1);
        const std::size_t next = rest.find(';');
        std::string_view parameter = trim(rest.substr(0, next));
        const std::size_t eq = parameter.find('=');
        if (eq != std::string_view::npos && lower(trim(parameter.substr(0, eq))) == "charset") {
            std::string_view value = trim(parameter.substr(eq + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (value.empty())
                return std::nullopt;
            return lower(value);
        }
        pos = next == std::string_view::npos ? next : pos + 1 + next;
    }
    return std::nullopt;
}

DecodedText decodeText(const QByteArray &bytes, std::string_view contentType) {
    const auto charset = charsetOf(contentType);
    if (charset && isLatin1(*charset))
        return decodeWith(QStringConverter::Latin1, bytes);
    if (charset && *charset != "utf-8" && *charset != "utf8") {
        if (auto encoding = QStringConverter::encodingForName(charset->c_str()))
            return decodeWith(*encoding, bytes);
    }
    // UTF-8: valid bytes are the text already (less a byte-order mark); only broken ones need the decoder.
    if (QByteArrayView(bytes).isValidUtf8()) {
        QByteArrayView view(bytes);
        if (view.startsWith("\xEF\xBB\xBF"))
            view = view.sliced(3);
        return {std::string(view.data(), static_cast<std::size_t>(view.size())), false};
    }
    return decodeWith(QStringConverter::Utf8, bytes);
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    // The first byte left out must not be a continuation byte, or the cut would split its character.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace voqa::http

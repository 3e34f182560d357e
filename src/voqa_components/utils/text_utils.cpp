#include "voqa_components/utils/text_utils.h"

#include <QString>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "voqa_components/utils/constants.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

namespace {
constexpr json::EnumEntry<FormSubmissionStatus> kFormSubmissionStatuses[] = {
    {FormSubmissionStatus::initial, "initial", "initial"},
    {FormSubmissionStatus::inProgress, "inProgress", "inProgress"},
    {FormSubmissionStatus::success, "success", "success"},
    {FormSubmissionStatus::failure, "failure", "failure"},
};
constexpr json::EnumTable<FormSubmissionStatus> kFormSubmissionStatusTable{"FormSubmissionStatus",
                                                                           kFormSubmissionStatuses};
} // namespace

const json::EnumTable<FormSubmissionStatus> &voqaEnumTable(FormSubmissionStatus) {
    return kFormSubmissionStatusTable;
}

std::string toString(FormSubmissionStatus status) {
    return kFormSubmissionStatusTable.textForm(status);
}

std::string toCapitalized(const std::string &text) {
    if (text.empty())
        return text;
    // Unicode-aware: the first character (not byte) is upper-cased.
    const QString s = QString::fromStdString(text);
    const int first = s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1;
    return (s.left(first).toUpper() + s.mid(first).toLower()).toStdString();
}

std::string toTitleCase(const std::string &text, std::size_t maxBytes) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size() && out.size() < maxBytes) {
        if (text[start] == ' ') {
            // A run of blanks is one blank, also at either end.
            if (out.empty() || out.back() != ' ')
                out += ' ';
            ++start;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::size_t take = end - start;
        // Lower-casing shrinks a character to no less than a third of its bytes: this much of a long word
        // still fills what is asked. The cut falls on a character's first byte.
        const std::size_t enough =
            maxBytes == std::string::npos ? std::string::npos : 3 * (maxBytes - out.size()) + 4;
        if (take > enough) {
            take = enough;
            while (take > 0 && (static_cast<unsigned char>(text[start + take]) & 0xC0) == 0x80)
                --take;
        }
        out += toCapitalized(text.substr(start, take));
        start = end;
    }
    return out;
}

QString shownTitleCase(const std::string &text) {
    return shownText(toTitleCase(text, shownBytes(ShownLength::Title)), ShownLength::Title);
}

std::vector<std::string> controlledSplit(const std::string &text) {
    static const std::string token = "{side}";
    const auto pos = text.find(token);
    if (pos == std::string::npos)
        return {text};
    return {text.substr(0, pos), token, text.substr(pos + token.size())};
}

std::string toMinutesFormat(std::int64_t seconds) {
    const std::int64_t minutes = seconds / 60; // truncates towards zero
    std::int64_t rest = seconds % 60;
    if (rest < 0)
        rest += 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::vector<TextSpan> generateListText(const std::string &text, const std::string &side, bool appendSide,
                                       const TextStyle &regular, const TextStyle &sideStyle) {
    std::vector<TextSpan> spans;
    auto addSide = [&] {
        spans.push_back({" " + side, sideStyle});
        spans.push_back({" Side", regular});
    };
    if (text.find("{side}") != std::string::npos) {
        for (const auto &piece : controlledSplit(text)) {
            if (piece.empty())
                continue;
            if (piece.find("{side}") != std::string::npos)
                addSide();
            else
                spans.push_back({piece, regular});
        }
    } else {
        spans.push_back({text, regular});
        if (appendSide)
            addSide();
    }
    return spans;
}

std::string addBreakLinesToList(const std::vector<std::string> &items) {
    if (items.empty())
        return "None";
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += '\n';
        out += items[i];
    }
    return out;
}

namespace {

// The integer a text spells: blanks around it, an optional sign, then decimal digits or "0x" and hex
// digits. Anything else, a value that does not fit in 64 bits included, spells none.
std::optional<std::int64_t> integerText(const std::string &raw) {
    const QByteArray text = QString::fromStdString(raw).trimmed().toLatin1();
    qsizetype at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    unsigned base = 10;
    if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    if (at == text.size())
        return std::nullopt;
    // The magnitude may reach 2^63 for a negative number only.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : std::uint64_t(INT64_MAX);
    std::uint64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return std::nullopt;
        if (magnitude > (limit - digit) / base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    if (!negative)
        return std::int64_t(magnitude);
    return magnitude == limit ? INT64_MIN : -std::int64_t(magnitude);
}

} // namespace

std::int64_t JsonStringToInt::fromJson(const nlohmann::ordered_json &value) {
    // Out of the 64-bit range a number is not an integer at all, and reads as a text that spells none.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v <= std::uint64_t(INT64_MAX) ? std::int64_t(v) : 0;
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double whole = std::trunc(value.get<double>());
        constexpr double kTwoTo63 = 9223372036854775808.0; // exact in a double
        if (whole >= -kTwoTo63 && whole < kTwoTo63)
            return std::int64_t(whole);
        return 0;
    }
    if (value.is_string())
        return integerText(value.get_ref<const std::string &>()).value_or(0);
    throw std::invalid_argument(std::string("type '") + value.type_name() +
                                "' is not a subtype of type 'int'");
}

} // namespace voqa

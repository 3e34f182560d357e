#include "voqa_components/utils/text_utils.h"

#include <QString>
#include <cmath>
#include <stdexcept>

#include "voqa_components/utils/constants.h"

namespace voqa {

std::string toString(FormSubmissionStatus status) {
    switch (status) {
    case FormSubmissionStatus::initial:
        return "FormSubmissionStatus.initial";
    case FormSubmissionStatus::inProgress:
        return "FormSubmissionStatus.inProgress";
    case FormSubmissionStatus::success:
        return "FormSubmissionStatus.success";
    case FormSubmissionStatus::failure:
        return "FormSubmissionStatus.failure";
    }
    return {};
}

std::string toCapitalized(const std::string &text) {
    if (text.empty())
        return text;
    // Unicode-aware: the first character (not byte) is upper-cased.
    const QString s = QString::fromStdString(text);
    const int first = s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1;
    return (s.left(first).toUpper() + s.mid(first).toLower()).toStdString();
}

std::string toTitleCase(const std::string &text) {
    std::string squeezed;
    for (char c : text) {
        if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ')
            continue;
        squeezed += c;
    }
    std::string out;
    std::size_t start = 0;
    while (true) {
        const auto end = squeezed.find(' ', start);
        out +=
            toCapitalized(squeezed.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        out += ' ';
        start = end + 1;
    }
    return out;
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

std::int64_t JsonStringToInt::fromJson(const nlohmann::ordered_json &value) {
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return std::int64_t(std::trunc(value.get<double>()));
    if (value.is_string()) {
        QString s = QString::fromStdString(value.get<std::string>()).trimmed();
        bool negative = false;
        if (s.startsWith('+') || s.startsWith('-')) {
            negative = s.startsWith('-');
            s = s.mid(1);
        }
        bool ok = false;
        qlonglong v = 0;
        if (s.startsWith("0x", Qt::CaseInsensitive))
            v = s.mid(2).toLongLong(&ok, 16);
        else if (!s.isEmpty() && s.at(0).isDigit())
            v = s.toLongLong(&ok, 10);
        if (!ok)
            return 0;
        return negative ? -v : v;
    }
    throw std::invalid_argument(std::string("type '") + value.type_name() +
                                "' is not a subtype of type 'int'");
}

} // namespace voqa

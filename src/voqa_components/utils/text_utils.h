#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "voqa_components/theme/text_theme.h"

namespace voqa {

// First character upper-cased, the rest lower-cased.
std::string toCapitalized(const std::string &text);
// Runs of blanks become one blank and every word is capitalised. With `maxBytes`, the work stops once the
// result holds that many bytes (or more): what it holds is then the same prefix of the whole text's
// title case, so a caller that shows a prefix (see shownBytes) need not convert megabytes.
std::string toTitleCase(const std::string &text, std::size_t maxBytes = std::string::npos);
// A name in title case as a text item gets it (see shownText), of which no more is converted than shows.
QString shownTitleCase(const std::string &text);
// Splits at the first "{side}" only: {before, "{side}", after}, or {text} without the token.
std::vector<std::string> controlledSplit(const std::string &text);

// Seconds as minutes and two-digit seconds: 65 gives "1:05", -5 gives "0:55".
std::string toMinutesFormat(std::int64_t seconds);

struct TextSpan {
    std::string text;
    TextStyle style;
    bool operator==(const TextSpan &) const = default;
};
// An instruction text as spans, with the side label put in place of "{side}" (or appended).
std::vector<TextSpan> generateListText(const std::string &text, const std::string &side, bool appendSide,
                                       const TextStyle &regular, const TextStyle &sideStyle);

// The elements as lines, or "None" for an empty list.
std::string addBreakLinesToList(const std::vector<std::string> &items);

// True when an element of `a` is contained in `b`.
template <typename T> bool elementsAppearInBothList(const std::vector<T> &a, const std::vector<T> &b) {
    return std::any_of(a.begin(), a.end(),
                       [&](const T &x) { return std::find(b.begin(), b.end(), x) != b.end(); });
}

} // namespace voqa

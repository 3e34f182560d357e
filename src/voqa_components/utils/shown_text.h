#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace voqa {

// How much of a backend text a text item is handed. Laying out text costs time in proportion to its
// length on the UI thread, so a name of megabytes would hold a page for many seconds; these lengths are
// far beyond what any of our layouts shows.
enum class ShownLength : qsizetype {
    Title = 2000,       // names, labels, headings
    Description = 20000 // descriptions, instructions, questions
};

// `text` cut to at most `limit` UTF-16 units at the last grapheme boundary before it, followed by an
// ellipsis; shorter text comes back as it is. A single grapheme longer than the limit is cut between
// code points, never inside a surrogate pair.
QString cutText(const QString &text, qsizetype limit);

// UTF-8 backend text as a text item gets it: converted and cut by cutText. Only a prefix of a long
// text is converted.
QString shownText(std::string_view text, ShownLength length);

// How many bytes of a text shownText reads at most: what follows them changes nothing it shows.
std::size_t shownBytes(ShownLength length);

} // namespace voqa

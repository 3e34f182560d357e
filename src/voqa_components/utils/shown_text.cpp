#include "voqa_components/utils/shown_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/http/text_decoding.h"

namespace voqa {

namespace {
constexpr QChar kEllipsis(0x2026);
// Whether a position is a grapheme boundary depends on the characters before it and the one at it;
// a few more keep the finder's window clear of its end.
constexpr qsizetype kLookAhead = 8;
} // namespace

QString cutText(const QString &text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    // Only the window around the cut is analysed, not the whole text.
    const qsizetype window = std::min(text.size(), limit + kLookAhead);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData(), window);
    graphemes.setPosition(limit);
    qsizetype end = graphemes.isAtBoundary() ? limit : graphemes.toPreviousBoundary();
    if (end <= 0) {
        end = limit;
        if (end > 0 && text.at(end - 1).isHighSurrogate())
            --end;
    }
    QString out = text.left(end);
    out.append(kEllipsis);
    return out;
}

QString shownText(std::string_view text, ShownLength length) {
    const auto limit = static_cast<qsizetype>(length);
    // A UTF-16 unit takes one to three bytes of UTF-8 (a surrogate pair four for two units), so a text of
    // at most `limit` bytes needs no cut and a prefix of three bytes per unit holds everything the cut keeps.
    text = http::utf8Prefix(text, shownBytes(length));
    return cutText(QString::fromUtf8(text.data(), qsizetype(text.size())), limit);
}

std::size_t shownBytes(ShownLength length) {
    return std::size_t(3 * (static_cast<qsizetype>(length) + kLookAhead));
}

} // namespace voqa

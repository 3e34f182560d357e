#include "voqa_components/theme/colors.h"

#include <cmath>
#include <cstdint>

namespace voqa {

Color colorFromHex(const std::string &text) {
    std::string buffer;
    if (text.size() == 6 || text.size() == 7)
        buffer = "ff";
    std::string rest = text;
    if (auto pos = rest.find('#'); pos != std::string::npos)
        rest.erase(pos, 1);
    buffer += rest;
    // Like a platform integer parse: an optional sign, then hex digits, and nothing else.
    std::size_t i = 0;
    bool negative = false;
    if (i < buffer.size() && (buffer[i] == '+' || buffer[i] == '-'))
        negative = buffer[i++] == '-';
    if (i == buffer.size())
        throw FormatException("Invalid radix-16 number: " + buffer);
    std::uint64_t value = 0;
    for (; i < buffer.size(); ++i) {
        const char c = buffer[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            throw FormatException("Invalid radix-16 number: " + buffer);
        value = (value << 4) | std::uint64_t(d);
    }
    if (negative)
        value = ~value + 1;
    return Color(value & 0xFFFFFFFFu);
}

Color withOpacity(Color color, double opacity) {
    const auto alpha = Color(std::lround(255.0 * opacity)) & 0xFFu;
    return (color & 0x00FFFFFFu) | (alpha << 24);
}

MaterialColor toMaterialColor(Color color) {
    MaterialColor m{color, {}};
    const int r = int((color >> 16) & 0xFF), g = int((color >> 8) & 0xFF), b = int(color & 0xFF);
    const double strengths[] = {0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    for (double s : strengths) {
        const double ds = 0.5 - s;
        auto shade = [ds](int c) { return c + int(std::round((ds < 0 ? c : 255 - c) * ds)); };
        const Color c = 0xFF000000u | (Color(shade(r)) << 16) | (Color(shade(g)) << 8) | Color(shade(b));
        m.shades[int(std::lround(s * 1000))] = c;
    }
    return m;
}

} // namespace voqa

#pragma once

#include <QtGlobal>
#include <map>
#include <stdexcept>
#include <string>

namespace voqa {

// A colour as 0xAARRGGBB.
using Color = quint32;

class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "#3E66B9" or "3E66B9" gets an opaque alpha; other lengths carry their own (or none).
// Throws FormatException for text that is not hexadecimal.
Color colorFromHex(const std::string &text);

// The colour with its alpha replaced by round(255 * opacity).
Color withOpacity(Color color, double opacity);

// A ten-shade swatch (50, 100, ..., 900) around a colour; the colour itself is shade 500.
struct MaterialColor {
    Color value;
    std::map<int, Color> shades;
};
MaterialColor toMaterialColor(Color color);

} // namespace voqa

#include "voqa_components/theme/color_scheme.h"

namespace voqa {

ColorScheme ColorScheme::light(const QColor &primary) {
    const auto rgba = [](QRgb value) { return QColor::fromRgba(value); };
    return {primary,          rgba(0xFFFFFFFF), rgba(0xFF03DAC6), rgba(0xFF000000), rgba(0xFFB00020),
            rgba(0xFFFFFFFF), rgba(0xFFFFFFFF), rgba(0xFF000000), rgba(0xFFFFFFFF), rgba(0xFF000000)};
}

} // namespace voqa

#include "voqa_components/common_widgets/content/shadows.h"

#include <array>

namespace voqa {

namespace shadows {

namespace {

struct Level {
    int elevation;
    std::array<ShadowSpec, 3> layers;
};

ShadowSpec layer(QRgb color, qreal y, qreal blur, qreal spread) {
    return {QColor::fromRgba(color), 0, y, blur, spread};
}

// Material's key, penumbra and ambient shadows per elevation.
const std::array<Level, 6> &levels() {
    static const std::array<Level, 6> table{{
        {1, {layer(0x33000000, 2, 1, -1), layer(0x24000000, 1, 1, 0), layer(0x1F000000, 1, 3, 0)}},
        {2, {layer(0x33000000, 3, 1, -2), layer(0x24000000, 2, 2, 0), layer(0x1F000000, 1, 5, 0)}},
        {3, {layer(0x33000000, 3, 3, -2), layer(0x24000000, 3, 4, 0), layer(0x1F000000, 1, 8, 0)}},
        {4, {layer(0x33000000, 2, 4, -1), layer(0x24000000, 4, 5, 0), layer(0x1F000000, 1, 10, 0)}},
        {6, {layer(0x33000000, 3, 5, -1), layer(0x24000000, 6, 10, 0), layer(0x1F000000, 1, 18, 0)}},
        {8, {layer(0x33000000, 5, 5, -3), layer(0x24000000, 8, 10, 1), layer(0x1F000000, 3, 14, 2)}},
    }};
    return table;
}

} // namespace

QList<ShadowSpec> elevation(int elevation) {
    const Level *found = nullptr;
    for (const Level &level : levels())
        if (level.elevation <= elevation)
            found = &level;
    if (!found)
        return {};
    return QList<ShadowSpec>(found->layers.begin(), found->layers.end());
}

} // namespace shadows

QVariantList Shadows::elevation(int level) const {
    QVariantList out;
    for (const ShadowSpec &s : shadows::elevation(level))
        out.append(QVariant::fromValue(s));
    return out;
}

} // namespace voqa

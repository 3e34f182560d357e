#pragma once

#include <QColor>
#include <QFont>

#include "voqa_components/theme/colors.h"
#include "voqa_components/theme/text_theme.h"

namespace voqa {

QColor toQColor(Color c);
// A QFont for a text style; unset members take the ambient defaults (14 px, regular weight).
QFont toQFont(const TextStyle &style);

} // namespace voqa

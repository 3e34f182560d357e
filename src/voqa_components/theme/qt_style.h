#pragma once

#include <QColor>
#include <QFont>

#include "voqa_components/theme/colors.h"
#include "voqa_components/theme/text_theme.h"

namespace voqa {

QColor toQColor(Color c);
// A QFont for a text style; unset members take the ambient defaults (14 px, regular weight). Waits for
// the packaged fonts if they are still being registered.
QFont toQFont(const TextStyle &style);

// Registers the fonts packaged with the module on a thread of their own, so that the window is made
// meanwhile; the first font a text style asks for waits until they are all known. Once per application
// object: later calls do nothing.
void registerPackagedFonts();

} // namespace voqa

#include "voqa_components/theme/qt_style.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace voqa {

QColor toQColor(Color c) {
    return QColor::fromRgba(c);
}

QFont toQFont(const TextStyle &style) {
    QFont font = QGuiApplication::font();
    // Packaged fonts are registered under their own family name; an unknown one shows the default.
    if (style.fontFamily && QFontDatabase::hasFamily(QString::fromStdString(*style.fontFamily)))
        font.setFamily(QString::fromStdString(*style.fontFamily));
    font.setPixelSize(int(style.fontSize.value_or(14.0)));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    return font;
}

} // namespace voqa

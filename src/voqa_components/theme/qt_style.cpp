#include "voqa_components/theme/qt_style.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <future>
#include <mutex>

namespace voqa {

namespace {

struct PackagedFonts {
    std::mutex mutex;
    std::future<void> registering;
    // The application they were registered with: its font database keeps them while it lives.
    QPointer<QCoreApplication> application;
};

PackagedFonts &packagedFonts() {
    static PackagedFonts fonts;
    return fonts;
}

void awaitPackagedFonts() {
    auto &fonts = packagedFonts();
    const std::lock_guard lock(fonts.mutex);
    if (fonts.registering.valid())
        fonts.registering.get();
}

} // namespace

void registerPackagedFonts() {
    auto &fonts = packagedFonts();
    const std::lock_guard lock(fonts.mutex);
    // Registering them again would add every font once more, for every run of the module.
    if (fonts.application == QCoreApplication::instance())
        return;
    fonts.application = QCoreApplication::instance();
    fonts.registering = std::async(std::launch::async, [] {
        const QDir dir(":/packages/voqa_components/fonts");
        for (const QString &file : dir.entryList({"*.ttf"}))
            QFontDatabase::addApplicationFont(dir.filePath(file));
    });
}

QColor toQColor(Color c) {
    return QColor::fromRgba(c);
}

QFont toQFont(const TextStyle &style) {
    awaitPackagedFonts();
    QFont font = QGuiApplication::font();
    // Packaged fonts are registered under their own family name; an unknown one shows the default.
    if (style.fontFamily && QFontDatabase::hasFamily(QString::fromStdString(*style.fontFamily)))
        font.setFamily(QString::fromStdString(*style.fontFamily));
    font.setPixelSize(int(style.fontSize.value_or(14.0)));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    return font;
}

} // namespace voqa

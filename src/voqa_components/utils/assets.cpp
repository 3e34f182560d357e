#include "voqa_components/utils/assets.h"

#include "voqa_components/theme/text_theme.h"

namespace voqa {

namespace {

QString packagePath(QStringView name) {
    return QStringLiteral("/packages/") + QString::fromLatin1(kWidgetPackage) + u'/' + name.toString();
}

} // namespace

QUrl assetUrl(QStringView name) {
    return QUrl(QStringLiteral("qrc:") + packagePath(name));
}

QString assetSoundUrl(QStringView name) {
    return QStringLiteral("asset://") + packagePath(name);
}

} // namespace voqa

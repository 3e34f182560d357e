/*
 * Forwards each name unchanged to assetUrl or assetSoundUrl, so QML and C++ get the same paths.
 */
#include "voqa_components/utils/assets_singleton.h"

#include "voqa_components/utils/assets.h"

namespace voqa {

QUrl Assets::url(const QString &name) const {
    return assetUrl(name);
}

QString Assets::sound(const QString &name) const {
    return assetSoundUrl(name);
}

} // namespace voqa

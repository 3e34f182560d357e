#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

namespace voqa {

// Packaged files are named from the package's root ("assets/icon_close.svg") and compiled in under the
// package's name, so a host's own files of the same name never collide with ours.
QUrl assetUrl(QStringView name);

// The same file as the audio player opens it: "asset:///packages/<package>/<name>".
QString assetSoundUrl(QStringView name);

} // namespace voqa

/*
 * Turns a module file into its resource URL by joining the root prefix with the file's path. It
 * then wraps that URL with a name and properties into a navigator route.
 */
#include "voqa_components/routing/page_route.h"

namespace voqa {

QUrl qmlUrl(ComponentsQml file) {
    return QUrl(QString::fromUtf8(kComponentsQmlRoot.data(), qsizetype(kComponentsQmlRoot.size())) +
                QString::fromUtf8(file.path.data(), qsizetype(file.path.size())));
}

navigation::Route pageRoute(const QString &name, ComponentsQml file, const QVariantMap &properties) {
    navigation::Route route;
    route.name = name;
    route.source = qmlUrl(file);
    route.properties = properties;
    return route;
}

} // namespace voqa

#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <string_view>

#include "platform/navigation/route.h"
#include "voqa_components/components_qml_files.h"

namespace voqa {

// A QML file of the Voqa.Components module, named by its file name alone ("DirectoryPage.qml") and
// looked up while compiling: a name that is not one of the module's files does not build, and moving
// a file to another folder needs no change to its routes.
struct ComponentsQml {
    std::string_view path; // inside the module, e.g. "features/directory/DirectoryPage.qml"
};

consteval ComponentsQml componentsQml(std::string_view fileName) {
    ComponentsQml found;
    for (std::string_view path : kComponentsQmlFiles) {
        const std::size_t slash = path.rfind('/');
        if (path.substr(slash == std::string_view::npos ? 0 : slash + 1) != fileName)
            continue;
        if (!found.path.empty())
            throw "two QML files of the module have this name";
        found.path = path;
    }
    if (found.path.empty())
        throw "no QML file of the module has this name";
    return found;
}

// The file's address in the module's resources.
QUrl qmlUrl(ComponentsQml file);

// A page (or dialog) route showing `file`, named as the navigator knows it.
navigation::Route pageRoute(const QString &name, ComponentsQml file, const QVariantMap &properties = {});

} // namespace voqa

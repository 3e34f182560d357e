#include <QtQml/qqmlextensionplugin.h>

// The widget package is a static QML module too; its plugin must be pulled into the executable.
Q_IMPORT_QML_PLUGIN(Voqa_ComponentsPlugin)

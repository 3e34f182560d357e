#include <QtQml/qqmlextensionplugin.h>

// Both widget modules are static; their plugins must be pulled into the executable.
Q_IMPORT_QML_PLUGIN(Voqa_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Voqa_ComponentsPlugin)

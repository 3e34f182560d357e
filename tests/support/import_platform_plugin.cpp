#include <QtQml/qqmlextensionplugin.h>

// The platform widgets come from a static QML module; its plugin must be pulled into the executable.
Q_IMPORT_QML_PLUGIN(Voqa_PlatformPlugin)

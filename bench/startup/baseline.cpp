// The smallest Qt Quick Controls window built like voqa-host (static QML, Material style): the
// yardstick for the module's start-up time.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    QQmlApplicationEngine engine;
    engine.loadData(
        "import QtQuick\nimport QtQuick.Controls\nApplicationWindow { width: 390; height: 844; "
        "visible: true; header: ToolBar { Label { anchors.centerIn: parent; text: \"baseline\" } } "
        "Label { anchors.centerIn: parent; text: \"Hello\" } }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        std::fprintf(stderr, "first frame\n");
        std::fflush(stderr);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

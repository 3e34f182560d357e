// Renders a QML file to a PNG, for looking at widgets: qml_shot FILE.qml OUT.png [WxH] [delay-ms]
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

// The static QML plugins come with the executable's support target.
#ifdef VOQA_SHOT_COMPONENTS
#include "platform/state/container.h"
#endif

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QSize size(390, 844);
    if (argc > 3) {
        const QStringList wh = QString::fromLocal8Bit(argv[3]).split(QLatin1Char('x'));
        size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
    }
    const int delay = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 400;
#ifdef VOQA_SHOT_COMPONENTS
    // The theme follows the module's container.
    voqa::state::Container container;
    voqa::state::Container::setRoot(&container);
#endif
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    QObject *object = component.create();
    if (!object) {
        qWarning("%s", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(size);
    qobject_cast<QQuickItem *>(object)->setParentItem(window.contentItem());
    window.show();
    const QString out = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(delay, [&] {
        window.grabWindow().save(out);
        app.quit();
    });
    return app.exec();
}

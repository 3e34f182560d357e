#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>

#include "test_support.h"

namespace voqa::test {

// The first visual descendant of `item` with that object name, depth first; pages a StackView made and
// delegates have no QObject parent, so only the visual tree finds them. Hidden items count unless
// `visibleOnly`.
inline QQuickItem *findItem(QQuickItem *item, const QString &name, bool visibleOnly = false) {
    if (!item)
        return nullptr;
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name && (!visibleOnly || child->isVisible()))
            return child;
        if (QQuickItem *hit = findItem(child, name, visibleOnly))
            return hit;
    }
    return nullptr;
}

// True once `item` is there and nothing above it is faded: a page's or a dialog's fade-in has ended.
inline bool fullyShown(const QQuickItem *item) {
    if (!item)
        return false;
    for (; item; item = item->parentItem()) {
        if (item->opacity() < 1.0)
            return false;
    }
    return true;
}

// Clicks `item` at a point of its own (its centre by default) in its window, then lets the click's
// effects run. Fails the test when there is no item or it is in no window. As a user does, it aims once
// the point stands still inside the window: on a busy machine a list may still be laying out when the
// test finds its item.
inline void tap(QPointer<QQuickItem> item, std::optional<QPointF> local = std::nullopt) {
    ASSERT_TRUE(item) << "nothing to tap";
    ASSERT_TRUE(item->window()) << item->objectName().toStdString() << " is in no window";
    const auto aim = [&] {
        return item ? item->mapToScene(local.value_or(QPointF(item->width() / 2, item->height() / 2)))
                    : QPointF();
    };
    QPointF point = aim();
    const QDeadlineTimer deadline(3000);
    do {
        QCoreApplication::processEvents();
        const QPointF now = std::exchange(point, aim());
        if (item && now == point && QRectF(QPointF(), item->window()->size()).contains(point))
            break;
    } while (!deadline.hasExpired());
    ASSERT_TRUE(item) << "the item went before it could be tapped";
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, point.toPoint());
    settle();
}

// Records the warnings QML logs (those that name a QML file) while it exists, and still prints them.
class QmlWarningLog {
public:
    QmlWarningLog() {
        s_current = this;
        m_previous = qInstallMessageHandler(&QmlWarningLog::handle);
    }
    ~QmlWarningLog() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QmlWarningLog(const QmlWarningLog &) = delete;
    QmlWarningLog &operator=(const QmlWarningLog &) = delete;

    QStringList warnings() const {
        QMutexLocker lock(&m_mutex);
        return m_warnings;
    }

private:
    static bool fromQml(const QString &text) {
        return text.contains(QLatin1String("qrc:")) || text.contains(QLatin1String(".qml:"));
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message) {
        QmlWarningLog *log = s_current;
        if (log && (type == QtWarningMsg || type == QtCriticalMsg) &&
            (fromQml(message) || fromQml(QString::fromUtf8(context.file ? context.file : "")))) {
            QMutexLocker lock(&log->m_mutex);
            log->m_warnings.append(message);
        }
        if (log && log->m_previous)
            log->m_previous(type, context, message);
    }

    inline static QmlWarningLog *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_warnings;
};

// Loads a QML snippet into an offscreen window, so items get real geometry, input and rendering.
class QmlScene {
public:
    explicit QmlScene(QSize size = QSize(400, 400)) {
        engine.addImportPath(QStringLiteral("qrc:/"));
        // As the module's engine takes its window's: asynchronous loaders make their items between frames.
        engine.setIncubationController(window.incubationController());
        window.resize(size);
        window.setColor(Qt::white);
    }

    // Creates the snippet's root item inside the window; null (with the errors printed) when it fails.
    QQuickItem *load(const QByteArray &qml) {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        QObject *object = component.create();
        if (!object) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        root = qobject_cast<QQuickItem *>(object);
        if (!root) {
            ADD_FAILURE() << "the snippet's root is not an item";
            delete object;
            return nullptr;
        }
        root->setParentItem(window.contentItem());
        owned.reset(root);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, 5000))
            ADD_FAILURE() << "window not exposed";
        settle();
        return root;
    }

    // Finds an item by object name among the visual descendants (delegates of repeaters are visual
    // children only), then among the object children.
    template <typename T = QQuickItem> T *find(const QString &name) const {
        if (!root)
            return nullptr;
        if (auto *hit = qobject_cast<T *>(findItem(root, name)))
            return hit;
        return root->findChild<T *>(name);
    }

    // Lets queued work run, then renders a frame, which runs the polish pass (layouts become current).
    void settle() {
        QCoreApplication::processEvents();
        // What asynchronous loaders and a list's margin make between frames is made before the scene is read.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return engine.incubationController()->incubatingObjectCount() == 0; }, 5000))
            << "items still being made";
        if (window.isExposed())
            window.grabWindow();
        QCoreApplication::processEvents();
    }

    // Every visual descendant of `item`, depth first.
    static QList<QQuickItem *> descendants(QQuickItem *item) {
        QList<QQuickItem *> out;
        for (QQuickItem *child : item->childItems()) {
            out.append(child);
            out.append(descendants(child));
        }
        return out;
    }

    QImage grab() { return window.grabWindow(); }

    QPoint scenePoint(QQuickItem *item, QPointF local) const { return item->mapToScene(local).toPoint(); }

    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *root = nullptr;

private:
    std::unique_ptr<QQuickItem> owned;
};

// Channel distance of two colours, for pixel checks that must tolerate antialiasing.
inline int colourDistance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
}

} // namespace voqa::test

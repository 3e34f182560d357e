#pragma once

#include "platform/navigation/navigator.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <vector>

class QQmlEngine;

namespace voqa::navigation {

// Mirrors a Navigator onto a QML StackView (QtQuick.Controls) created by a QML engine. Pages go on
// the StackView, which creates them from their component with their properties and destroys them
// when they leave. Dialogs are laid over the view on a translucent barrier (fading in and out over
// 200 ms), so the page beneath stays visible; a dialog's item is sized to the whole view and places
// its own content. The StackView should start empty; the adapter owns what is on it from then on.
class StackViewAdapter : public QObject {
    Q_OBJECT

public:
    // Throws std::invalid_argument when the view has no QML engine.
    StackViewAdapter(Navigator &navigator, QQuickItem *stackView, QObject *parent = nullptr);
    ~StackViewAdapter() override;

    // The page item, or the dialog's item, shown for a route entry; null when there is none.
    QQuickItem *itemFor(quint64 entryId) const;
    // The barrier under a dialog entry; null for pages.
    QQuickItem *barrierFor(quint64 entryId) const;

private slots:
    void dismissDialog();

private:
    struct Shown {
        quint64 id = 0;
        bool dialog = false;
        QPointer<QQuickItem> item;
        QPointer<QQuickItem> barrier;
    };

    void sync();
    // Lets the top route's own back action take the back key.
    bool takeBack(quint64 topEntryId);
    void showPage(const RouteEntry &entry, bool replaceCurrent);
    void showDialog(const RouteEntry &entry);
    void closeDialog(const Shown &shown);
    void updateDialogVisibility();
    QQmlComponent *componentFor(const Route &route);
    QJSValue callView(const char *function, const QJSValueList &arguments);
    QJSValue wrap(QObject *object);

    QPointer<Navigator> m_navigator;
    QPointer<QQuickItem> m_view;
    QQmlEngine *m_engine;
    QHash<QUrl, QQmlComponent *> m_components;
    QQmlComponent *m_barrierComponent = nullptr;
    QQmlComponent *m_placeholderComponent = nullptr;
    std::vector<Shown> m_shown;
};

} // namespace voqa::navigation

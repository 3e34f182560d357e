/*
 * Keeps a StackView and an overlay of dialog barriers in step with a Navigator. On each
 * stackChanged, sync compares shown entries with the navigator's entries by id, removes everything
 * from the first mismatch upward and shows what was added. Pages go through the StackView's own
 * JavaScript methods; dialogs are built inside an inline barrier component. Created items are
 * marked so PageNavigator::of finds their entry, and the back key is first offered to BackTaker
 * objects under the top entry's item.
 */
#include "platform/navigation/stack_view_adapter.h"

#include "platform/navigation/back_taker.h"
#include "platform/navigation/page_navigator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <stdexcept>

namespace voqa::navigation {

namespace {

// Blocks input to the pages beneath; `holder` carries the dialog's own item.
constexpr const char *kBarrierQml = R"(
import QtQuick
Rectangle {
    id: barrier
    property bool dismissible: false
    readonly property Item holder: holder
    signal dismissRequested()
    signal closed()
    function close() {
        enabled = false
        fadeIn.stop()
        fadeOut.start()
    }
    anchors.fill: parent
    z: 1000
    opacity: 0
    NumberAnimation on opacity { id: fadeIn; from: 0; to: 1; duration: 200 }
    NumberAnimation { id: fadeOut; target: barrier; property: "opacity"; to: 0; duration: 200; onFinished: barrier.closed() }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onClicked: if (barrier.dismissible) barrier.dismissRequested()
        onWheel: (wheel) => wheel.accepted = true
    }
    Item { id: holder; anchors.fill: parent }
}
)";

// Stands in for a page whose component failed (Qt reports why), so the view keeps one item per page.
constexpr const char *kPlaceholderQml = "import QtQuick\nItem {}\n";

} // namespace

StackViewAdapter::StackViewAdapter(Navigator &navigator, QQuickItem *stackView, QObject *parent)
    : QObject(parent), m_navigator(&navigator), m_view(stackView), m_engine(qmlEngine(stackView)) {
    // Barriers, placeholders and dialog items are created in this engine, so a view without one is
    // refused.
    if (!m_engine)
        throw std::invalid_argument("StackViewAdapter needs a StackView created by a QML engine");
    m_barrierComponent = new QQmlComponent(m_engine, this);
    m_barrierComponent->setData(kBarrierQml, QUrl());
    m_placeholderComponent = new QQmlComponent(m_engine, this);
    m_placeholderComponent->setData(kPlaceholderQml, QUrl());
    connect(&navigator, &Navigator::stackChanged, this, &StackViewAdapter::sync);
    // The QPointer guard makes the handler return false once the adapter is gone, so the navigator
    // falls back to back().
    navigator.setBackKeyHandler([self = QPointer(this)](quint64 top) { return self && self->takeBack(top); });
    sync();
}

StackViewAdapter::~StackViewAdapter() {
    // Barriers are parented to the view, not the adapter, so those still present are deleted here;
    // QPointer skips any already gone.
    for (const Shown &shown : m_shown)
        delete shown.barrier.data();
}

QQuickItem *StackViewAdapter::itemFor(quint64 entryId) const {
    for (const Shown &shown : m_shown) {
        if (shown.id == entryId)
            return shown.item;
    }
    return nullptr;
}

QQuickItem *StackViewAdapter::barrierFor(quint64 entryId) const {
    for (const Shown &shown : m_shown) {
        if (shown.id == entryId)
            return shown.barrier;
    }
    return nullptr;
}

void StackViewAdapter::sync() {
    if (!m_navigator || !m_view)
        return;
    const QList<RouteEntry> entries = m_navigator->entries();
    // For shown ids [1, 2, 3] and entries [1, 2, 4], common is 2, so entry 3 is removed and entry
    // 4 is added.
    std::size_t common = 0;
    while (common < m_shown.size() && common < std::size_t(entries.size()) &&
           m_shown[common].id == entries[qsizetype(common)].id)
        ++common;
    const std::vector<Shown> removed(m_shown.begin() + qsizetype(common), m_shown.end());
    m_shown.resize(common);
    const QList<RouteEntry> added = entries.mid(qsizetype(common));

    // One page (with its dialogs) for another is the StackView's own replace, with its transition.
    const bool onePageLeft =
        !removed.empty() && !removed.front().dialog &&
        std::all_of(removed.begin() + 1, removed.end(), [](const Shown &s) { return s.dialog; });
    if (onePageLeft && added.size() == 1 && !added.front().route.dialog) {
        // Dialogs never go on the StackView, so the removed page is its top item and replace()
        // swaps exactly that page.
        for (auto shown = removed.rbegin(); shown != removed.rend(); ++shown) {
            if (shown->dialog)
                closeDialog(*shown);
        }
        showPage(added.front(), true);
        updateDialogVisibility();
        return;
    }

    bool pagesRemoved = false;
    for (auto shown = removed.rbegin(); shown != removed.rend(); ++shown) {
        if (shown->dialog)
            closeDialog(*shown);
        else
            pagesRemoved = true;
    }
    // pop(item) unwinds the StackView until the last remaining page is on top. When no page
    // remains, or its item is gone, the view is cleared.
    if (pagesRemoved) {
        auto lastPage =
            std::find_if(m_shown.rbegin(), m_shown.rend(), [](const Shown &s) { return !s.dialog; });
        if (lastPage != m_shown.rend() && lastPage->item)
            callView("pop", {wrap(lastPage->item)});
        else
            callView("clear", {});
    }
    for (const RouteEntry &entry : added) {
        if (entry.route.dialog)
            showDialog(entry);
        else
            showPage(entry, false);
    }
    updateDialogVisibility();
}

void StackViewAdapter::showPage(const RouteEntry &entry, bool replaceCurrent) {
    const char *function = replaceCurrent ? "replace" : "push";
    QJSValue created = callView(
        function, {wrap(componentFor(entry.route)), m_engine->toScriptValue(entry.route.properties)});
    auto *item = qobject_cast<QQuickItem *>(created.toQObject());
    // A failed component gives no item; the placeholder keeps one StackView item per page, so
    // later pops unwind the right number.
    if (!item) {
        created = callView(function, {wrap(m_placeholderComponent)});
        item = qobject_cast<QQuickItem *>(created.toQObject());
    }
    if (item)
        PageNavigator::mark(item, m_navigator, entry.id);
    // Recorded even without an item, so m_shown stays index-aligned with the navigator's entries.
    m_shown.push_back({entry.id, false, item, nullptr});
}

void StackViewAdapter::showDialog(const RouteEntry &entry) {
    QQmlContext *context = qmlContext(m_view);
    auto *barrier = qobject_cast<QQuickItem *>(m_barrierComponent->beginCreate(context));
    if (!barrier) {
        // Still recorded, with no item or barrier, to keep m_shown aligned with the entries.
        m_shown.push_back({entry.id, true, nullptr, nullptr});
        return;
    }
    barrier->setParentItem(m_view);
    barrier->setParent(m_view);
    PageNavigator::mark(barrier, m_navigator, entry.id);
    m_barrierComponent->setInitialProperties(
        barrier, {{QStringLiteral("color"), entry.route.barrierColor},
                  {QStringLiteral("dismissible"), entry.route.barrierDismissible}});
    m_barrierComponent->completeCreate();

    // The barrier deletes itself once its fade-out ends, and the dialog object, its child, goes
    // with it.
    connect(barrier, SIGNAL(closed()), barrier, SLOT(deleteLater()));
    connect(barrier, SIGNAL(dismissRequested()), this, SLOT(dismissDialog()));

    QQuickItem *item = nullptr;
    auto *holder = QQmlProperty::read(barrier, QStringLiteral("holder")).value<QQuickItem *>();
    QQmlComponent *component = componentFor(entry.route);
    if (QObject *object = component->beginCreate(context)) {
        item = qobject_cast<QQuickItem *>(object);
        // Parented to the barrier so it dies with it, and marked before completeCreate so code run
        // on completion already resolves to this entry.
        object->setParent(barrier);
        PageNavigator::mark(object, m_navigator, entry.id);
        if (item) {
            item->setParentItem(holder);
            QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue(holder));
        }
        component->setInitialProperties(object, entry.route.properties);
        component->completeCreate();
    }
    m_shown.push_back({entry.id, true, item, barrier});
}

bool StackViewAdapter::takeBack(quint64 topEntryId) {
    // For a dialog this is the dialog's item, not its barrier, so takers must be QObject
    // descendants of that item.
    QQuickItem *item = itemFor(topEntryId);
    if (!item)
        return false;
    // The innermost visible one that wants it: a screen's own back before its page's.
    const QList<BackTaker *> takers = item->findChildren<BackTaker *>();
    // Takers are asked in the reverse of findChildren's order, and only the first that wants the
    // key acts.
    for (auto taker = takers.rbegin(); taker != takers.rend(); ++taker) {
        if ((*taker)->takesBack()) {
            (*taker)->takeBack();
            return true;
        }
    }
    return false;
}

void StackViewAdapter::dismissDialog() {
    // Only the dialog on top reacts to its barrier; a covered one is hidden anyway.
    if (!m_navigator || m_shown.empty() || m_shown.back().barrier != sender())
        return;
    // pop() refuses the last route, so a dialog that is alone on the stack is not dismissed.
    m_navigator->pop();
}

void StackViewAdapter::closeDialog(const Shown &shown) {
    // close() disables the barrier and fades it out; deletion follows from its closed signal.
    if (shown.barrier)
        QMetaObject::invokeMethod(shown.barrier, "close");
}

void StackViewAdapter::updateDialogVisibility() {
    // Walking down from the top, dialogs above every page stay visible and any dialog under a
    // later page is hidden. For [page 1, dialog 2, page 3, dialog 4], dialog 4 shows and dialog 2
    // is hidden.
    bool pageAbove = false;
    for (auto shown = m_shown.rbegin(); shown != m_shown.rend(); ++shown) {
        if (!shown->dialog)
            pageAbove = true;
        else if (shown->barrier)
            shown->barrier->setVisible(!pageAbove);
    }
}

QQmlComponent *StackViewAdapter::componentFor(const Route &route) {
    // A supplied component takes precedence. Otherwise one component per source URL is cached and
    // owned by the adapter, and it stays cached even if it failed to load.
    if (route.component)
        return route.component;
    QQmlComponent *&component = m_components[route.source];
    if (!component)
        component = new QQmlComponent(m_engine, route.source, QQmlComponent::PreferSynchronous, this);
    return component;
}

QJSValue StackViewAdapter::callView(const char *function, const QJSValueList &arguments) {
    QJSValue view = wrap(m_view);
    return view.property(QLatin1String(function)).callWithInstance(view, arguments);
}

QJSValue StackViewAdapter::wrap(QObject *object) {
    // Fixing the current ownership keeps the JS wrapper from handing a parentless object to the
    // garbage collector.
    QJSEngine::setObjectOwnership(object, QJSEngine::objectOwnership(object));
    return m_engine->newQObject(object);
}

} // namespace voqa::navigation

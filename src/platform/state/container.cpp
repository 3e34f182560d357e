/*
 * Implements the provider container's element lifecycle, its lookup per QML engine or root, and
 * how a build's Ref ends. Elements build lazily in ensureBuilt. A change marks an element Dirty
 * and its dependants MaybeStale, and a MaybeStale element brings its dependencies up to date
 * before deciding whether to rebuild. Each rebuild retires the previous Ref, which runs its
 * dispose callbacks and drops its subscriptions, then makes a new one. Auto-dispose elements
 * nobody listens to are disposed on a later event-loop turn through queued calls on the
 * container's context object, which the destructor drops first.
 */
#include "platform/state/container.h"

#include <QMetaObject>
#include <QQmlEngine>

#include "platform/state/async_value.h"

namespace voqa::state {

namespace {
// Fallback container for objects outside an engine; cleared by the destructor of the container it
// points to.
Container *g_root = nullptr;

constexpr const char *kContainerProperty = "_voqaContainer";

// A child of the engine, so the engine's property never outlives what it points to.
class EngineHolder : public QObject {
public:
    EngineHolder(Container *container, QObject *engine) : QObject(engine), container(container) {}
    Container *container;
};
} // namespace

// A null error gives an empty string; an object not derived from std::exception gives the fixed
// text.
std::string exceptionText(const std::exception_ptr &error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

// ---- ElementBase -----------------------------------------------------------------------------

ElementBase::ElementBase(Container &owner, ProviderKey key) : m_owner(owner), m_key(std::move(key)) {}

ElementBase::~ElementBase() = default;

// A nested call made during this element's own build returns at once instead of building again.
void ElementBase::ensureBuilt() {
    if (m_disposed)
        throw StateError("provider \"" + m_key.name() + "\" was disposed");
    if (m_building)
        return;
    if (m_built && m_freshness == Freshness::MaybeStale) {
        // Held so that this element survives the call even if a dependency's rebuild leads to its
        // removal from the container.
        auto keep = shared_from_this();
        for (const auto &weak : dependencies())
            if (auto dependency = weak.lock(); dependency && !dependency->disposed())
                dependency->ensureBuilt(); // a change there marks this element dirty
        // Still MaybeStale means no dependency changed, so the old value stands and no rebuild
        // happens.
        if (m_freshness == Freshness::MaybeStale)
            m_freshness = Freshness::Clean;
    }
    if (!m_built || m_freshness == Freshness::Dirty)
        rebuild(m_refreshPending);
}

// Dependants only become MaybeStale: this element may rebuild to an equal value, and then they
// need no rebuild.
void ElementBase::markDirty() {
    if (m_disposed || m_freshness == Freshness::Dirty)
        return;
    m_freshness = Freshness::Dirty;
    markDependantsMaybeStale();
}

// Only a Clean element moves, so a Dirty one is never downgraded and propagation stops at elements
// already marked.
void ElementBase::markMaybeStale() {
    if (m_disposed || m_freshness != Freshness::Clean)
        return;
    m_freshness = Freshness::MaybeStale;
    markDependantsMaybeStale();
}

std::vector<std::weak_ptr<ElementBase>> ElementBase::dependencies() const {
    return m_ref ? m_ref->dependencies() : std::vector<std::weak_ptr<ElementBase>>{};
}

// A call during a build only records a pending rebuild, ORing the refresh flags. Freshness is set
// Clean first so a change during performBuild shows up as Dirty afterwards. A failed build still
// counts as built and runs no pending rebuild.
void ElementBase::rebuild(bool refresh) {
    if (m_disposed)
        return;
    if (m_building) {
        m_pendingRebuild = true;
        m_pendingRefresh = m_pendingRefresh || refresh;
        return;
    }
    auto keep = shared_from_this();
    m_building = true;
    m_freshness = Freshness::Clean;
    m_refreshPending = false;
    if (m_ref)
        m_ref->retire();
    m_ref = std::make_shared<Ref>(*this);
    // A local copy keeps this build's Ref alive even if a nested rebuild replaces m_ref during
    // performBuild.
    auto ref = m_ref;
    try {
        // A first build is never a refresh.
        performBuild(*ref, refresh && m_built);
    } catch (...) {
        m_building = false;
        m_built = true;
        throw;
    }
    m_built = true;
    m_building = false;
    if (m_freshness == Freshness::Dirty && !m_disposed)
        m_pendingRebuild = true; // something it watches changed while it was building
    if (m_pendingRebuild && !m_disposed) {
        m_pendingRebuild = false;
        const bool r = m_pendingRefresh;
        m_pendingRefresh = false;
        rebuild(r);
    }
}

// With listeners the refresh happens now; without, the element is marked dirty and the next
// ensureBuilt rebuilds it as a refresh.
void ElementBase::invalidate() {
    if (m_disposed || !m_built)
        return;
    if (listenerCount() > 0) {
        rebuild(true);
    } else {
        m_refreshPending = true;
        markDirty();
    }
}

// The flag is set first so re-entrant calls return; retiring the Ref drops its subscriptions
// before the element leaves its owner's map.
void ElementBase::dispose() {
    if (m_disposed)
        return;
    auto keep = shared_from_this();
    m_disposed = true;
    if (m_ref) {
        m_ref->retire();
        m_ref.reset();
    }
    onDispose();
    clearListeners();
    m_owner.removeElement(*this);
}

void ElementBase::listenersChanged() {
    if (!m_disposed && m_key.autoDispose() && listenerCount() == 0)
        m_owner.scheduleDisposeCheck(shared_from_this());
}

// ---- Container -------------------------------------------------------------------------------

Container::Container(std::vector<Override> overrides, Container *parent)
    : m_parent(parent), m_context(std::make_unique<QObject>()) {
    for (auto &o : overrides)
        m_overrides.emplace(o.key, std::move(o));
}

Container::~Container() {
    m_destroying = true;
    *m_alive = false;
    m_context.reset(); // drops pending disposal checks
    // Dispose dependants before what they depend on is gone: newest first is a good approximation,
    // and every element tolerates its dependencies disappearing.
    while (!m_elements.empty()) {
        // Held in a local so the element outlives its map entry until dispose has finished;
        // removeElement is a no-op while destroying, so this loop erases it.
        auto e = m_elements.begin()->second;
        e->dispose();
        m_elements.erase(e->key());
    }
    if (g_root == this)
        g_root = nullptr;
    // After this, Container::of on the engine's objects yields null.
    if (m_engineHolder)
        static_cast<EngineHolder *>(m_engineHolder.data())->container = nullptr;
}

void Container::attach(Container &container, QObject &engine) {
    auto *holder = new EngineHolder(&container, &engine);
    engine.setProperty(kContainerProperty, QVariant::fromValue<QObject *>(holder));
    container.m_engineHolder = holder;
}

// The object itself if it is an engine, otherwise its QML engine; null when there is neither or
// the engine was never attached.
Container *Container::of(const QObject *object) {
    const QObject *engine = qobject_cast<const QQmlEngine *>(object);
    if (!engine && object)
        engine = qmlEngine(object);
    if (!engine)
        return nullptr;
    const QVariant holder = engine->property(kContainerProperty);
    return holder.isValid() ? static_cast<EngineHolder *>(holder.value<QObject *>())->container : nullptr;
}

Container *Container::root() {
    return g_root;
}
void Container::setRoot(Container *container) {
    g_root = container;
}

// Walks up to the first container overriding the key, or to the topmost. Example: a child
// overriding A with a root parent owns A, while B goes to the root.
Container &Container::ownerFor(const ProviderKey &key) {
    Container *c = this;
    while (c->m_parent && !c->m_overrides.count(key))
        c = c->m_parent;
    return *c;
}

const Container *Container::findOwner(const ProviderKey &key) const {
    const Container *c = this;
    while (c->m_parent && !c->m_overrides.count(key))
        c = c->m_parent;
    return c;
}

void Container::scheduleDisposeCheck(const std::shared_ptr<ElementBase> &element) {
    // Queued on m_context so destroying the context drops pending checks; the weak pointer keeps
    // the element from being held alive by the check.
    if (m_destroying || !m_context || !element->key().autoDispose())
        return;
    std::weak_ptr<ElementBase> weak = element;
    QMetaObject::invokeMethod(
        m_context.get(),
        [weak] {
            auto e = weak.lock();
            // Listeners may have arrived between scheduling and this turn, so the count is checked
            // again.
            if (e && !e->disposed() && e->listenerCount() == 0)
                e->dispose();
        },
        Qt::QueuedConnection);
}

void Container::removeElement(const ElementBase &element) {
    if (m_destroying)
        return;
    auto it = m_elements.find(element.key());
    // The pointer comparison keeps a newer element under the same key in the map.
    if (it != m_elements.end() && it->second.get() == &element)
        m_elements.erase(it);
}

// ---- Ref -------------------------------------------------------------------------------------

Ref::Ref(ElementBase &element) : m_element(&element), m_alive(std::make_shared<bool>(true)) {}

Ref::~Ref() {
    retire();
}

Container &Ref::container() const {
    return m_element->owner();
}

void Ref::checkAlive() const {
    if (!*m_alive)
        throw StateError("a Ref of \"" + m_element->key().name() + "\" was used after its build ended");
}

void Ref::invalidateSelf() {
    if (*m_alive)
        m_element->invalidate();
}

void Ref::onDispose(std::function<void()> fn) {
    if (*m_alive)
        m_disposers.push_back(std::move(fn));
}

void Ref::retire() {
    // Disposers are moved out and the flag cleared first, so each runs once even if retire is
    // re-entered, and onDispose adds nothing from then on.
    if (!*m_alive)
        return;
    *m_alive = false;
    auto disposers = std::move(m_disposers);
    m_disposers.clear();
    for (auto &fn : disposers)
        fn();
    m_subscriptions.clear();
    m_dependencies.clear();
    m_watched.clear();
}

} // namespace voqa::state

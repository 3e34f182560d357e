#include "platform/state/container.h"

#include <QMetaObject>

#include "platform/state/async_value.h"

namespace voqa::state {

namespace {
Container *g_root = nullptr;
}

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

ElementBase::ElementBase(Container &owner, ProviderKey key) : owner_(owner), key_(std::move(key)) {}

ElementBase::~ElementBase() = default;

void ElementBase::ensureBuilt() {
    if (disposed_)
        throw StateError("provider \"" + key_.name() + "\" was disposed");
    if (building_)
        return;
    if (built_ && freshness_ == Freshness::MaybeStale) {
        auto keep = shared_from_this();
        for (const auto &weak : dependencies())
            if (auto dependency = weak.lock(); dependency && !dependency->disposed())
                dependency->ensureBuilt(); // a change there marks this element dirty
        if (freshness_ == Freshness::MaybeStale)
            freshness_ = Freshness::Clean;
    }
    if (!built_ || freshness_ == Freshness::Dirty)
        rebuild(refreshPending_);
}

void ElementBase::markDirty() {
    if (disposed_ || freshness_ == Freshness::Dirty)
        return;
    freshness_ = Freshness::Dirty;
    markDependantsMaybeStale();
}

void ElementBase::markMaybeStale() {
    if (disposed_ || freshness_ != Freshness::Clean)
        return;
    freshness_ = Freshness::MaybeStale;
    markDependantsMaybeStale();
}

std::vector<std::weak_ptr<ElementBase>> ElementBase::dependencies() const {
    return ref_ ? ref_->dependencies() : std::vector<std::weak_ptr<ElementBase>>{};
}

void ElementBase::rebuild(bool refresh) {
    if (disposed_)
        return;
    if (building_) {
        pendingRebuild_ = true;
        pendingRefresh_ = pendingRefresh_ || refresh;
        return;
    }
    auto keep = shared_from_this();
    building_ = true;
    freshness_ = Freshness::Clean;
    refreshPending_ = false;
    if (ref_)
        ref_->retire();
    ref_ = std::make_shared<Ref>(*this);
    auto ref = ref_;
    try {
        performBuild(*ref, refresh && built_);
    } catch (...) {
        building_ = false;
        built_ = true;
        throw;
    }
    built_ = true;
    building_ = false;
    if (freshness_ == Freshness::Dirty && !disposed_)
        pendingRebuild_ = true; // something it watches changed while it was building
    if (pendingRebuild_ && !disposed_) {
        pendingRebuild_ = false;
        const bool r = pendingRefresh_;
        pendingRefresh_ = false;
        rebuild(r);
    }
}

void ElementBase::invalidate() {
    if (disposed_ || !built_)
        return;
    if (listenerCount() > 0) {
        rebuild(true);
    } else {
        refreshPending_ = true;
        markDirty();
    }
}

void ElementBase::dispose() {
    if (disposed_)
        return;
    auto keep = shared_from_this();
    disposed_ = true;
    if (ref_) {
        ref_->retire();
        ref_.reset();
    }
    onDispose();
    clearListeners();
    owner_.removeElement(*this);
}

void ElementBase::listenersChanged() {
    if (!disposed_ && key_.autoDispose() && listenerCount() == 0)
        owner_.scheduleDisposeCheck(shared_from_this());
}

// ---- Container -------------------------------------------------------------------------------

Container::Container(std::vector<Override> overrides, Container *parent)
    : parent_(parent), context_(std::make_unique<QObject>()) {
    for (auto &o : overrides)
        overrides_.emplace(o.key, std::move(o));
}

Container::~Container() {
    destroying_ = true;
    context_.reset(); // drops pending disposal checks
    // Dispose dependants before what they depend on is gone: newest first is a good approximation,
    // and every element tolerates its dependencies disappearing.
    while (!elements_.empty()) {
        auto e = elements_.begin()->second;
        e->dispose();
        elements_.erase(e->key());
    }
    if (g_root == this)
        g_root = nullptr;
}

Container *Container::root() {
    return g_root;
}
void Container::setRoot(Container *container) {
    g_root = container;
}

Container &Container::ownerFor(const ProviderKey &key) {
    Container *c = this;
    while (c->parent_ && !c->overrides_.count(key))
        c = c->parent_;
    return *c;
}

const Container *Container::findOwner(const ProviderKey &key) const {
    const Container *c = this;
    while (c->parent_ && !c->overrides_.count(key))
        c = c->parent_;
    return c;
}

void Container::scheduleDisposeCheck(const std::shared_ptr<ElementBase> &element) {
    if (destroying_ || !context_ || !element->key().autoDispose())
        return;
    std::weak_ptr<ElementBase> weak = element;
    QMetaObject::invokeMethod(
        context_.get(),
        [weak] {
            auto e = weak.lock();
            if (e && !e->disposed() && e->listenerCount() == 0)
                e->dispose();
        },
        Qt::QueuedConnection);
}

void Container::removeElement(const ElementBase &element) {
    if (destroying_)
        return;
    auto it = elements_.find(element.key());
    if (it != elements_.end() && it->second.get() == &element)
        elements_.erase(it);
}

// ---- Ref -------------------------------------------------------------------------------------

Ref::Ref(ElementBase &element) : element_(&element), alive_(std::make_shared<bool>(true)) {}

Ref::~Ref() {
    retire();
}

Container &Ref::container() const {
    return element_->owner();
}

void Ref::checkAlive() const {
    if (!*alive_)
        throw StateError("a Ref of \"" + element_->key().name() + "\" was used after its build ended");
}

void Ref::invalidateSelf() {
    if (*alive_)
        element_->invalidate();
}

void Ref::onDispose(std::function<void()> fn) {
    if (*alive_)
        disposers_.push_back(std::move(fn));
}

void Ref::retire() {
    if (!*alive_)
        return;
    *alive_ = false;
    auto disposers = std::move(disposers_);
    disposers_.clear();
    for (auto &fn : disposers)
        fn();
    subscriptions_.clear();
    dependencies_.clear();
    watched_.clear();
}

} // namespace voqa::state

#include "platform/state/view_model.h"

namespace voqa::state {

ViewModel::ViewModel(QObject *parent) : QObject(parent) {}

ViewModel::~ViewModel() {
    *alive_ = false;
    subscriptions_.clear();
}

void ViewModel::setScope(QObject *scope) {
    if (scope_ == scope)
        return;
    scope_ = scope;
    emit scopeChanged();
    if (started_) {
        unsubscribeAll();
        requestRebuild();
    }
}

Container &ViewModel::container() const {
    if (auto *s = qobject_cast<Scope *>(scope_.data()))
        return s->container();
    if (!Container::root())
        throw StateError("no provider container: the module is not running");
    return *Container::root();
}

void ViewModel::start() {
    if (started_)
        return;
    started_ = true;
    requestRebuild();
}

void ViewModel::unsubscribeAll() {
    subscriptions_.clear();
    watched_.clear();
}

void ViewModel::requestRebuild() {
    if (rebuilding_) {
        rebuildAgain_ = true;
        return;
    }
    rebuilding_ = true;
    do {
        rebuildAgain_ = false;
        rebuild();
    } while (rebuildAgain_ && *alive_);
    rebuilding_ = false;
}

} // namespace voqa::state

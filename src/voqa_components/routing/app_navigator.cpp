/*
 * Stores the module's one navigator in a QPointer, so appNavigator returns null once that
 * navigator is destroyed.
 */
#include "voqa_components/routing/app_navigator.h"

#include <QPointer>

namespace voqa {

namespace {
QPointer<navigation::Navigator> g_navigator;
}

navigation::Navigator *appNavigator() {
    return g_navigator;
}
void setAppNavigator(navigation::Navigator *navigator) {
    g_navigator = navigator;
}

} // namespace voqa

#pragma once

#include "platform/navigation/navigator.h"

namespace voqa {

// The module's navigator, one at a time: the root application replaces it when the start page changes.
navigation::Navigator *appNavigator();
void setAppNavigator(navigation::Navigator *navigator);

} // namespace voqa

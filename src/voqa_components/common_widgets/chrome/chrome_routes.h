#pragma once

#include "voqa_components/routing/page_route.h"

namespace voqa {

struct ErrorEmptyKeysPage {
    static navigation::Route route() {
        return pageRoute("empty-keys", componentsQml("ErrorEmptyKeysPage.qml"));
    }
};

} // namespace voqa

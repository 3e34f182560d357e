#pragma once

#include "platform/navigation/route.h"

namespace voqa {

inline const char *kComponentsQml = "qrc:/Voqa/Components/";

struct ErrorEmptyKeysPage {
    static navigation::Route route() {
        return {"empty-keys", QUrl(QString(kComponentsQml) + "common_widgets/chrome/ErrorEmptyKeysPage.qml")};
    }
};

} // namespace voqa

#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/cache/file_info.h"
#include "platform/state/state.h"

namespace voqa {

// The shared cache's information on the file of url, or none; on a miss a download into the cache has
// been started in the background (not waited for), and the member looks again once it is in. A miss while
// another look-up's download of url runs waits for that download. Fails when the look-up itself fails.
QCoro::Task<std::optional<cache::FileInfo>> cachedFile(state::Ref &ref, const QString &url);

inline const state::FutureProviderFamily<std::optional<cache::FileInfo>, QString>
    cachedFileProvider("cachedFileProvider", state::Lifetime::AutoDispose, cachedFile);

} // namespace voqa

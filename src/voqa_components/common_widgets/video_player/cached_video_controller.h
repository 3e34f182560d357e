#pragma once

#include <QString>
#include <memory>

#include "platform/cache/file_cache.h"
#include "platform/media/video_controller.h"

namespace voqa {

// A controller for `localFile` when it is given, else for the network address `url`. A network video
// plays its later loops from `cache`'s copy of the address (waiting for the download under way, or
// starting one), so looping never fetches the address again.
std::unique_ptr<media::VideoController> cachedVideoController(cache::FileCache &cache,
                                                              const QString &localFile, const QString &url,
                                                              media::VideoPlayerOptions options);

} // namespace voqa

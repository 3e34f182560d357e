#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/media/countdown_clock.h"
#include "voqa_components/common_widgets/exercise_player/exercise_media.h"

namespace voqa {

// The clock and the media that new players and previews get. Tests swap them for a manual clock and
// recording media, and put the previous ones back.
struct ExerciseDevices {
    using MakeMedia =
        std::function<std::unique_ptr<ExerciseMedia>(const QString &localFile, const QString &url)>;
    std::shared_ptr<media::CountdownClock> clock;
    MakeMedia makeMedia;

    static ExerciseDevices &current();
    // The platform's: the steady clock and the platform's exercise media.
    static ExerciseDevices platform();
};

} // namespace voqa

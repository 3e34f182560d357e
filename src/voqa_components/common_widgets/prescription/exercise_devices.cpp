/*
 * Supplies the platform clock and media, and one shared instance, made on first use, that callers
 * may reassign.
 */
#include "voqa_components/common_widgets/prescription/exercise_devices.h"

namespace voqa {

ExerciseDevices ExerciseDevices::platform() {
    return {media::SteadyClock::shared(), &platformExerciseMedia};
}

ExerciseDevices &ExerciseDevices::current() {
    static ExerciseDevices devices = platform();
    return devices;
}

} // namespace voqa

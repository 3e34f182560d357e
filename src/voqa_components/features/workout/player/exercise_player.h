#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "voqa_components/common_widgets/exercise_player/exercise_player_core.h"
#include "voqa_components/shared/audio_settings/audio_settings.h"

namespace voqa::workout {

// One exercise of a session on the shared player core, under the workout audio settings. The
// count-down starts when the screen opens; the player hands over to the session once, at the end of
// its count-down, on next or on a double tap on previous.
class ExercisePlayer : public ExercisePlayerCore {
public:
    static constexpr Behaviour kBehaviour{.countDownWhileVideoOpens = true,
                                          .audioErrorEndsSetUp = true,
                                          .handOver = HandOver::OnceForGood};

    struct Exercise {
        int duration = 0; // seconds
        QString audioNameUrl;
        QString audioCueUrl;
        int currentNumberExercise = 1;
    };
    struct Hooks {
        std::function<AudioSettings()> settings; // read when needed, never watched
        std::function<void()> finished;          // count-down end or next
        std::function<void()> previous;          // double tap on previous
    };

    ExercisePlayer(Exercise exercise, std::unique_ptr<ExerciseMedia> media,
                   std::shared_ptr<media::CountdownClock> clock, Hooks hooks, QObject *parent = nullptr);

    // Absent for the first exercise of the session.
    void previousDoubleTap();
    // The leave dialog: opening pauses, "Stay and Finish" resumes with the playlist kept.
    void openLeaveDialog() { stopTimerVideo(); }
    void stay() { playTimerVideo(); }

private:
    int m_number;
    std::function<void()> m_previous;
};

} // namespace voqa::workout

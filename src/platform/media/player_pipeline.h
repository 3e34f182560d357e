#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QVideoSink>
#include <chrono>
#include <memory>

#include "platform/clock/countdown_clock.h"

namespace voqa::media {

// A media player and what it plays into, owned apart from the object that controls it, so that it can be
// let go without holding the UI thread and outlive its owner until then.
//
// The media stack changes a player's state on the calling thread and waits there for its decoders. While
// media loads, that wait can last until the stack gives up, a second at a time: a packaged sound is read
// on the UI thread, which cannot go on while it waits, and a decoder may still be starting. So:
// - a player is never playing while its media loads: a play() asked for then takes effect once loaded, so
//   a stop never waits for a load;
// - a player is never let go while its media loads (letting go waits for decoders that are starting): it
//   is silenced and let go once loaded or failed, or after kReleaseLimit, a stuck load holding nothing up.
// A player is never destroyed before it was let go: destroyed with a live decoder, it hears the decoder's
// pads go from inside its own destructor.
class PlayerPipeline : public QObject {
public:
    // A load that is stuck is let go anyway after this.
    static constexpr std::chrono::milliseconds kReleaseLimit{5'000};

    explicit PlayerPipeline(std::shared_ptr<CountdownClock> clock = SteadyClock::shared());
    ~PlayerPipeline() override;

    // Sources, positions and states go to and come from the player itself; playback goes through the
    // pipeline's play(), pause() and stop().
    QMediaPlayer &media() { return m_media; }
    const QMediaPlayer &media() const { return m_media; }
    QAudioOutput &output() { return m_output; }
    QVideoSink &videoSink() { return m_sink; }

    // Plays loaded media; asked for while it loads, plays once loaded.
    void play();
    // Pauses loaded media; drops a play still waiting for the load.
    void pause();
    void stop();
    bool isLoading() const { return m_media.mediaStatus() == QMediaPlayer::LoadingMedia; }
    // Loaded and not failed: the player can play and pause it.
    bool hasLoaded() const;

    // Stops the player and lets go of its media: at once, or once loaded while it loads.
    void release();
    bool isReleased() const { return m_released; }
    // For an owner going away: the pipeline deletes itself once released.
    static void abandon(std::unique_ptr<PlayerPipeline> pipeline);
    // Lets go of and destroys every abandoned pipeline still loading: for the application's end, when no
    // load will finish any more. Each stop is bounded by the media stack; none of them plays.
    static void releaseAbandoned();

private:
    void releaseNow();

    QMediaPlayer m_media;
    QAudioOutput m_output;
    QVideoSink m_sink;
    std::shared_ptr<CountdownClock> m_clock;
    std::unique_ptr<ClockAlarm> m_limit;
    bool m_playWhenLoaded = false;
    bool m_releasing = false;
    bool m_released = false;
    bool m_abandoned = false;
};

} // namespace voqa::media

#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QVideoSink>
#include <chrono>
#include <memory>

namespace voqa::media {

// A media player and what it plays into, owned apart from the object that controls it, so that it can be
// let go without holding the UI thread and outlive its owner until then.
//
// A player that was asked to play before its media loaded is still prerolling, and the media stack needs
// the UI thread to go on (to start a video output, to read a packaged sound): stopping it then holds the UI
// thread until the stack gives up, a second at a time. Such a player is silenced and let go once its media
// has loaded or failed, which is soon when the UI thread is free. One that loads paused is let go at once:
// kept, it would be let go in the middle of its download, which holds the UI thread longer. A player is never
// destroyed before it was let go: destroyed with a live decoder, it hears the decoder's pads go from inside
// its own destructor.
class PlayerPipeline : public QObject {
public:
    // A stuck preroll is let go anyway after this.
    static constexpr std::chrono::milliseconds kReleaseLimit{5'000};

    PlayerPipeline();

    QMediaPlayer &media() { return m_media; }
    QAudioOutput &output() { return m_output; }
    QVideoSink &videoSink() { return m_sink; }

    // Stops the player and lets go of its media: at once, or once loaded while it prerolls.
    void release();
    bool isReleased() const { return m_released; }
    // For an owner going away: the pipeline deletes itself once released.
    static void abandon(std::unique_ptr<PlayerPipeline> pipeline);

private:
    bool prerolling() const;
    void releaseNow();

    QMediaPlayer m_media;
    QAudioOutput m_output;
    QVideoSink m_sink;
    bool m_releasing = false;
    bool m_released = false;
    bool m_orphaned = false;
};

} // namespace voqa::media

#pragma once

// Exercise media that play nothing and write down what they were asked, in order: players under test
// then never wait for a sound device or for clips served on the test's own thread.

#include "voqa_components/common_widgets/exercise_player/exercise_media.h"

#include <algorithm>
#include <coroutine>
#include <string>
#include <utility>
#include <vector>

namespace voqa::test {

// What the players asked of their videos and sounds, in order, and how their videos open.
struct MediaLog {
    std::vector<std::string> calls;
    bool failVideo = false;
    // The opening waits until endVideoOpening.
    bool holdVideoOpening = false;

    int count(const std::string &call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    // The calls since the last take.
    std::vector<std::string> take() {
        std::vector<std::string> out(calls.begin() + std::ptrdiff_t(std::min(m_taken, calls.size())),
                                     calls.end());
        m_taken = calls.size();
        return out;
    }
    void clear() {
        calls.clear();
        m_taken = 0;
    }
    // Ends the held opening, whether or not its media are still there.
    void endVideoOpening(bool opened) {
        failVideo = !opened;
        if (auto waiting = std::exchange(m_heldOpening, {}))
            waiting.resume();
    }

private:
    friend class RecordingMedia;
    std::size_t m_taken = 0;
    std::coroutine_handle<> m_heldOpening;
};

class RecordingMedia final : public ExerciseMedia {
public:
    explicit RecordingMedia(MediaLog &log) : m_log(log) {}
    ~RecordingMedia() override { m_log.calls.push_back("media gone"); }

    QCoro::Task<> initialiseVideo() override {
        // The media may be gone when a held opening ends: only the log is used after the wait.
        MediaLog &log = m_log;
        log.calls.push_back("video open");
        if (log.holdVideoOpening)
            co_await Held{log};
        if (log.failVideo)
            throw media::VideoError("cannot open");
    }
    void playVideo() override { m_log.calls.push_back("video play"); }
    void pauseVideo() override { m_log.calls.push_back("video pause"); }
    void seekVideoToStart() override { m_log.calls.push_back("video seek 0"); }
    media::VideoController *videoController() const override { return nullptr; }
    QCoro::Task<> configureAudioSession() override {
        m_log.calls.push_back("audio session");
        co_return;
    }
    QCoro::Task<> setAudioSource(media::AudioPlaylist *) override {
        m_log.calls.push_back("audio source");
        co_return;
    }
    void playAudio() override { m_log.calls.push_back("audio play"); }
    void stopAudio() override { m_log.calls.push_back("audio stop"); }
    QCoro::Task<> seekAudioToItem(int index) override {
        m_log.calls.push_back("audio seek " + std::to_string(index));
        co_return;
    }

private:
    struct Held {
        MediaLog &log;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { log.m_heldOpening = waiting; }
        void await_resume() const noexcept {}
    };

    MediaLog &m_log;
};

// Makes recording media for every player of a container.
inline MakeExerciseMedia recordingMedia(MediaLog &log) {
    return [&log](const QString &, const QString &) { return std::make_unique<RecordingMedia>(log); };
}

} // namespace voqa::test

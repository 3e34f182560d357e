#pragma once

// Exercise media that play nothing and write down what they were asked, in order: players under test
// then never wait for a sound device or for clips served on the test's own thread.

#include "voqa_components/common_widgets/exercise_player/exercise_media.h"

#include <algorithm>
#include <string>
#include <vector>

namespace voqa::test {

// What the player asked of its video and its sounds, in order.
struct MediaLog {
    std::vector<std::string> calls;
    bool failVideo = false;
    int count(const std::string &call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

class RecordingMedia final : public ExerciseMedia {
public:
    explicit RecordingMedia(MediaLog &log) : m_log(log) {}
    QCoro::Task<> initialiseVideo() override {
        m_log.calls.push_back("video open");
        if (m_log.failVideo)
            throw media::VideoError("cannot open");
        co_return;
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
    MediaLog &m_log;
};

} // namespace voqa::test

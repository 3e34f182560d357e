#include "platform/media/audio_playlist_player.h"
#include "test_support.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The module's own cue sounds are packaged with the widgets and play from the resources.
TEST(PackagedSounds, CuesArePackagedAndPlay) {
    for (const char *name : {"audio-welcome", "audio-half-way", "audio-countdown", "audio-complete"}) {
        const QString address =
            QStringLiteral("asset:///packages/voqa_components/assets/audio/%1.mp3").arg(name);
        EXPECT_TRUE(QFile::exists(":" + voqa::media::resolveAudioAddress(address).path())) << name;
    }
    voqa::media::AudioPlaylistPlayer player;
    std::vector<int> started;
    int completed = 0, errors = 0;
    QObject::connect(&player, &voqa::media::AudioPlaylistPlayer::itemStarted,
                     [&](int i) { started.push_back(i); });
    QObject::connect(&player, &voqa::media::AudioPlaylistPlayer::completed, [&] { ++completed; });
    QObject::connect(&player, &voqa::media::AudioPlaylistPlayer::errorOccurred, [&] { ++errors; });
    ASSERT_TRUE(voqa::test::await(
        player.setSource("asset:///packages/voqa_components/assets/audio/audio-countdown.mp3")));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 1; }, 15000));
    EXPECT_EQ(started, std::vector<int>{0});
    EXPECT_EQ(errors, 0);
}

} // namespace
